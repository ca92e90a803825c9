-- The remark page of the customer, supplier and member lists keeps its text with the record.
ALTER TABLE Pub_Customer ADD Remark TEXT;
ALTER TABLE Pub_Vender ADD Remark TEXT;
ALTER TABLE Member ADD Remark TEXT;

-- A scrapped asset keeps the asset's row (the columns it shares with EquipMent) under the asset's ID.
CREATE TABLE Equip_BF (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    BarCode CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    XHType CITEXT COLLATE zhci DEFAULT '',
    Factory CITEXT COLLATE zhci DEFAULT '',
    GroupID INTEGER DEFAULT 0,
    OriginValue DOUBLE PRECISION DEFAULT 0,
    BuyDate TIMESTAMP,
    BeginDate TIMESTAMP,
    UseYears DOUBLE PRECISION DEFAULT 0,
    UseDepartMent CITEXT COLLATE zhci DEFAULT '',
    BGMan CITEXT COLLATE zhci DEFAULT '',
    Amount DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    IsMain INTEGER DEFAULT 0,
    UseState CITEXT COLLATE zhci DEFAULT '',
    DelReason CITEXT COLLATE zhci DEFAULT '',
    DelDate TIMESTAMP,
    Remark TEXT
);
