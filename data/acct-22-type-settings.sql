-- Payroll account sets with their items, and the banks that pay the wages with the columns of
-- the payroll file each takes. The payroll months of a set (GZ_GZZT, GZ_ZTRYB, GZ_GZDetail) refer
-- to GZ_ZTB.ID through their ZTID.

CREATE TABLE GZ_ZTB (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Memo CITEXT COLLATE zhci DEFAULT ''
);

-- One row per column of the payroll sheet a set uses. TypeF: 2 text item, 0 wage item, 1
-- computed item, -1 income-tax item. DataType: 0 automatic, 8 text, 5 number, 11 yes/no, 7 date.
-- Alignment: 1 left, 4 centred, 7 right. IsUse marks the items an import takes; ChangeType and
-- InOutType tell how an imported item changes the sheet.
CREATE TABLE GZ_ZTDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Width INTEGER DEFAULT 1005,
    Alignment INTEGER DEFAULT 1,
    Format VARCHAR(50) DEFAULT '',
    DataType INTEGER DEFAULT 0,
    TypeF INTEGER DEFAULT 0,
    IsShow SMALLINT DEFAULT 1,
    IsUse SMALLINT DEFAULT 0,
    ChangeType INTEGER DEFAULT 0,
    InOutType INTEGER DEFAULT 0
);

CREATE INDEX ix_GZ_ZTDetail_ObjID ON GZ_ZTDetail (ObjID, OrderNo);

CREATE TABLE GZ_BankSet (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    FileName VARCHAR(255) DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Memo CITEXT COLLATE zhci DEFAULT ''
);

CREATE TABLE GZ_BankSetDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Width INTEGER DEFAULT 1005,
    DataType INTEGER DEFAULT 0,
    Alignment INTEGER DEFAULT 1,
    Format VARCHAR(50) DEFAULT ''
);

CREATE INDEX ix_GZ_BankSetDetail_ObjID ON GZ_BankSetDetail (ObjID, OrderNo);
