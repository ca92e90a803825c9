-- Goods-library template "qxMtl.mtl": goods groups, goods, bills of
-- materials and price lists. Rows move between these files and an account
-- set by column name, so the account set's tables of the same names must be
-- created with the same columns (copy these definitions into the acct file
-- that adds them).
-- This file is never edited once landed.

-- Goods groups, laid out like every group table of the group-tree service.
-- DftPrint names the kitchen printer of the group.
CREATE TABLE Pub_CJGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    RelKey VARCHAR(255),
    DftPrint VARCHAR(255)
);

CREATE INDEX ix_Pub_CJGroup_ParentID ON Pub_CJGroup (ParentID);

-- Goods master. Code is the identity of a goods: lookups, bill lines, bills
-- of materials and price rows all refer to it. AgioFlag 1 = discounts apply,
-- as on a new goods line. CheckFlag 1 = audited.
CREATE TABLE Pub_CJB (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci NOT NULL UNIQUE,
    Name CITEXT COLLATE zhci,
    SName CITEXT COLLATE zhci,
    BarCode CITEXT COLLATE zhci,
    CodeEx CITEXT COLLATE zhci,
    GroupID INTEGER DEFAULT 0,
    MtlType INTEGER DEFAULT 0,
    XHType CITEXT COLLATE zhci,
    GG CITEXT COLLATE zhci,
    Unit CITEXT COLLATE zhci,
    Color CITEXT COLLATE zhci,
    SizeEx CITEXT COLLATE zhci,
    PinPai CITEXT COLLATE zhci,
    ColorGroupID INTEGER DEFAULT 0,
    SizeGroupID INTEGER DEFAULT 0,
    ProductArea CITEXT COLLATE zhci,
    UseDate INTEGER DEFAULT 0,
    BuyPrice DOUBLE PRECISION DEFAULT 0,
    CostPrice DOUBLE PRECISION DEFAULT 0,
    SalePrice DOUBLE PRECISION DEFAULT 0,
    Price1 DOUBLE PRECISION DEFAULT 0,
    Price2 DOUBLE PRECISION DEFAULT 0,
    AgioFlag INTEGER DEFAULT 1,
    Remark CITEXT COLLATE zhci,
    CusText1 CITEXT COLLATE zhci,
    CusText2 CITEXT COLLATE zhci,
    CusText3 CITEXT COLLATE zhci,
    CusText4 CITEXT COLLATE zhci,
    CusText5 CITEXT COLLATE zhci,
    BillMan CITEXT COLLATE zhci,
    BillDate TIMESTAMP,
    CheckFlag INTEGER DEFAULT 0,
    AuthMan CITEXT COLLATE zhci,
    AuthDate TIMESTAMP,
    AuthFlag INTEGER DEFAULT 0,
    IsZZCX INTEGER DEFAULT 0
);

CREATE INDEX ix_Pub_CJB_GroupID ON Pub_CJB (GroupID);
CREATE INDEX ix_Pub_CJB_BarCode ON Pub_CJB (BarCode);

-- Bills of materials: one row per component (Code) of a parent goods
-- (ParentCode). Remark carries the component's row level. Name, XHType and
-- Unit follow the component goods when its code changes.
CREATE TABLE SC_BOM (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentCode CITEXT COLLATE zhci,
    Code CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    Name CITEXT COLLATE zhci,
    XHType CITEXT COLLATE zhci,
    Unit CITEXT COLLATE zhci,
    CodeEx CITEXT COLLATE zhci,
    BarCode CITEXT COLLATE zhci,
    CusText1 CITEXT COLLATE zhci,
    CusText2 CITEXT COLLATE zhci,
    CusText3 CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);

CREATE INDEX ix_SC_BOM_ParentCode ON SC_BOM (ParentCode, OrderNo);
CREATE INDEX ix_SC_BOM_Code ON SC_BOM (Code);

-- Price entries of goods, and in a price-list file one row per exported
-- bill line. Price is the tax-inclusive price, CJPrice the deal price before
-- tax, Cess the tax rate in per cent.
CREATE TABLE Pub_CJPrice (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    Unit CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    CostPrice DOUBLE PRECISION DEFAULT 0,
    SalePrice DOUBLE PRECISION DEFAULT 0,
    CJPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Cess DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX ix_Pub_CJPrice_Code ON Pub_CJPrice (Code);
