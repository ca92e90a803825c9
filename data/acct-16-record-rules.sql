-- Record rules: an employee's retirement date, derived from the birthday and sex while the
-- record is typed.
ALTER TABLE RS_Employee ADD TXDate TIMESTAMP;

-- Scrapped assets: the asset's row as it was when a scrapping bill removed it from EquipMent,
-- under the asset's own ID (also in ObjID).
CREATE TABLE Equip_BF (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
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
    DepartMent CITEXT COLLATE zhci DEFAULT '',
    BGMan CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    ProjName CITEXT COLLATE zhci DEFAULT '',
    Amount DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    IsMain INTEGER DEFAULT 0,
    UseState CITEXT COLLATE zhci DEFAULT '',
    DelReason CITEXT COLLATE zhci DEFAULT '',
    DelDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_BF_ObjID ON Equip_BF (ObjID);
