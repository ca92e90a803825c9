-- Goods, stock per warehouse and the views of stock movements over the stock-bill lines.
-- This file is never edited once landed.

-- Goods groups, goods, bills of materials and price entries: the same definitions as the
-- goods-library template, so rows move between a goods library and an account set by column
-- name (and would even by position).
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

-- Goods master. Code is the identity of a goods: bill lines, stock rows, bills of materials
-- and price entries refer to it. CostPrice is the moving average cost under average costing.
-- AgioFlag 1 = discounts apply. CheckFlag 1 = audited.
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

-- Bills of materials: one row per component (Code) of a parent goods (ParentCode).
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

-- Price entries of goods. Price is the tax-inclusive price, CJPrice the deal price before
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

-- Pictures of goods, laid out like every attachment table: ObjID is the goods' ID, ContB the
-- file's bytes (kept in the database on a server account set).
CREATE TABLE Pub_CJImg (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);

CREATE INDEX ix_Pub_CJImg_ObjID ON Pub_CJImg (ObjID);

-- Stock per warehouse and goods: Amount is the recount Sum(Amount * IOType) of the goods'
-- movements in that warehouse (v_cjkc), rewritten by every posting; GG is '1' once a recount
-- has written the row. UpAmount / DownAmount are the stock limits, 0 for none. The posting adds
-- rows without an ID, hence the identity key; one row per warehouse and goods is a declared
-- rule, so two workstations posting the same goods cannot both add one.
CREATE TABLE JXC_CKCJB (
    ID AUTOID,
    CKName CITEXT COLLATE zhci NOT NULL DEFAULT '',
    CLCode CITEXT COLLATE zhci NOT NULL DEFAULT '',
    Amount DOUBLE PRECISION DEFAULT 0,
    UpAmount DOUBLE PRECISION DEFAULT 0,
    DownAmount DOUBLE PRECISION DEFAULT 0,
    GG VARCHAR(50) DEFAULT ''
);

CREATE UNIQUE INDEX ux_JXC_CKCJB_CLCode_CKName ON JXC_CKCJB (CLCode, CKName);

-- Stock per warehouse, goods and batch, with the batch's dates.
CREATE TABLE JXC_CKCJBPH (
    ID INTEGER NOT NULL PRIMARY KEY,
    CKName CITEXT COLLATE zhci,
    CLCode CITEXT COLLATE zhci,
    PiHao CITEXT COLLATE zhci,
    Amount DOUBLE PRECISION DEFAULT 0,
    BeginDate TIMESTAMP,
    BuildDate TIMESTAMP,
    EndDate TIMESTAMP
);

CREATE INDEX ix_JXC_CKCJBPH_CLCode ON JXC_CKCJBPH (CLCode, CKName, PiHao);

-- Goods with the code and name of their group. v_Pub_CJB lists every goods row once (the
-- goods window's list); v_PubCJB is the lookup form with the group name after the goods
-- columns. A server database fixes the column list of M.* when the view is made, so a later
-- file that adds a goods column makes both views again.
CREATE VIEW v_Pub_CJB AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.*
FROM Pub_CJB AS M LEFT JOIN Pub_CJGroup AS G ON G.ID = M.GroupID;

CREATE VIEW v_PubCJB AS
SELECT M.*, G.Name AS GroupName
FROM Pub_CJB AS M LEFT JOIN Pub_CJGroup AS G ON G.ID = M.GroupID;

-- Stock movements. A stock recount reads the lines of one goods in one warehouse (or of one
-- goods in every warehouse, for the moving average cost): this index serves both.
CREATE INDEX ix_JXC_IOCKCJB_CLCode_CKName ON JXC_IOCKCJB (CLCode, CKName);

-- The views below give every column of a line (its own ID, BillCode, warehouse CKName, goods,
-- quantity Amount, direction IOType 1 in / -1 out, prices, SumP ...) followed by its bill's
-- number Code, type, caption, partner, warehouses, direction, FlagE and BillDate (the bill's
-- date stands for the line's). A line finds its bill by number; bills not yet numbered ('')
-- match no line, and a line whose bill is missing still counts, with empty bill columns.

-- Stock movements: every stored stock line except those of voided bills (EditFlag -1), so a
-- void takes the bill out of the stock and a recount after it gives the stock without it.
-- Stock on hand of a set of rows is Sum(Amount * IOType).
CREATE VIEW v_cjkc AS
SELECT
    J.ID, J.BillCode, J.OrderNo, J.ObjID, J.ParentID, J.RowLevel, J.IOType, J.CKName, J.CLCode,
    J.CLName, J.ParentCode, J.MtlType, J.BarCode, J.CodeEx, J.XHType, J.Unit, J.Color, J.SizeEx,
    J.PinPai, J.PiHao, J.SNPre, J.SNLen, J.FCode, J.PosCode, J.SName, J.GroupID, J.GroupName,
    J.RelBillCode, J.RelBillDate, J.RelOrderType, J.ProductArea, J.Provide, J.MoneyType, J.FZUnit,
    J.UBAmount, J.UAmount1, J.UAmount2, J.Amount, J.AmountExec, J.PDAmount, J.UpAmount,
    J.DownAmount, J.JS, J.BuyPrice, J.CostPrice, J.SalePrice, J.Price1, J.Price2, J.Cess,
    J.UPrice1, J.OriginPrice, J.Agio, J.CJPrice, J.Price, J.SumCess, J.SumP, J.SumPEx, J.AgioFlag,
    J.TDFlag, J.DefaultCK, J.EmpMan, J.IsRoom, J.RateType, J.JF, J.SumJF, J.CusVal1, J.CusVal2,
    J.CusVal3, J.CusText1, J.CusText2, J.CusText3, J.CusText4, J.CusText5, J.UseDate, J.ExpDate,
    J.XFDate, J.XQDate, J.SJJHDate, J.StopJS, J.HourJF, J.ColorID, J.SizeGroupID, J.ColorGroupID,
    J.Remark, J.Memos, J.CheckFlag, J.BillMan, J.AuthMan, J.AuthDate, J.PrintFlag, J.EditFlag,
    H.Code, H.OrderType, H.OrderCaption, H.CustomerCode, H.Vender, H.Customer, H.InCK, H.OutCK,
    H.InOutType, H.ZZCXType, H.FlagE, H.BillDate
FROM JXC_IOCKCJB AS J
LEFT JOIN JXC_IOCK AS H ON H.Code = J.BillCode AND H.Code <> ''
WHERE COALESCE(J.EditFlag, 0) <> -1;

-- Stock-bill lines with their bill, for the checks and look-ups beside the recount (stock
-- before a bill, money returned against a bill, the last price to a customer, which bills
-- refer to a bill). The same rows as v_cjkc, so a line check and the recount after the save
-- agree about the stock.
CREATE VIEW v_cjio AS
SELECT
    J.ID, J.BillCode, J.OrderNo, J.ObjID, J.ParentID, J.RowLevel, J.IOType, J.CKName, J.CLCode,
    J.CLName, J.ParentCode, J.MtlType, J.BarCode, J.CodeEx, J.XHType, J.Unit, J.Color, J.SizeEx,
    J.PinPai, J.PiHao, J.SNPre, J.SNLen, J.FCode, J.PosCode, J.SName, J.GroupID, J.GroupName,
    J.RelBillCode, J.RelBillDate, J.RelOrderType, J.ProductArea, J.Provide, J.MoneyType, J.FZUnit,
    J.UBAmount, J.UAmount1, J.UAmount2, J.Amount, J.AmountExec, J.PDAmount, J.UpAmount,
    J.DownAmount, J.JS, J.BuyPrice, J.CostPrice, J.SalePrice, J.Price1, J.Price2, J.Cess,
    J.UPrice1, J.OriginPrice, J.Agio, J.CJPrice, J.Price, J.SumCess, J.SumP, J.SumPEx, J.AgioFlag,
    J.TDFlag, J.DefaultCK, J.EmpMan, J.IsRoom, J.RateType, J.JF, J.SumJF, J.CusVal1, J.CusVal2,
    J.CusVal3, J.CusText1, J.CusText2, J.CusText3, J.CusText4, J.CusText5, J.UseDate, J.ExpDate,
    J.XFDate, J.XQDate, J.SJJHDate, J.StopJS, J.HourJF, J.ColorID, J.SizeGroupID, J.ColorGroupID,
    J.Remark, J.Memos, J.CheckFlag, J.BillMan, J.AuthMan, J.AuthDate, J.PrintFlag, J.EditFlag,
    H.Code, H.OrderType, H.OrderCaption, H.CustomerCode, H.Vender, H.Customer, H.InCK, H.OutCK,
    H.InOutType, H.ZZCXType, H.FlagE, H.BillDate
FROM JXC_IOCKCJB AS J
LEFT JOIN JXC_IOCK AS H ON H.Code = J.BillCode AND H.Code <> ''
WHERE COALESCE(J.EditFlag, 0) <> -1;

-- Order lines with their bill: every line, voided ones included; FlagE tells the bill's state
-- (-1 voided).
CREATE VIEW v_cjdd AS
SELECT
    J.ID, J.BillCode, J.OrderNo, J.ObjID, J.ParentID, J.RowLevel, J.IOType, J.CKName, J.CLCode,
    J.CLName, J.ParentCode, J.MtlType, J.BarCode, J.CodeEx, J.XHType, J.Unit, J.Color, J.SizeEx,
    J.PinPai, J.PiHao, J.SNPre, J.SNLen, J.FCode, J.PosCode, J.SName, J.GroupID, J.GroupName,
    J.RelBillCode, J.RelBillDate, J.RelOrderType, J.ProductArea, J.Provide, J.MoneyType, J.FZUnit,
    J.UBAmount, J.UAmount1, J.UAmount2, J.Amount, J.AmountExec, J.PDAmount, J.UpAmount,
    J.DownAmount, J.JS, J.BuyPrice, J.CostPrice, J.SalePrice, J.Price1, J.Price2, J.Cess,
    J.UPrice1, J.OriginPrice, J.Agio, J.CJPrice, J.Price, J.SumCess, J.SumP, J.SumPEx, J.AgioFlag,
    J.TDFlag, J.DefaultCK, J.EmpMan, J.IsRoom, J.RateType, J.JF, J.SumJF, J.CusVal1, J.CusVal2,
    J.CusVal3, J.CusText1, J.CusText2, J.CusText3, J.CusText4, J.CusText5, J.UseDate, J.ExpDate,
    J.XFDate, J.XQDate, J.SJJHDate, J.StopJS, J.HourJF, J.ColorID, J.SizeGroupID, J.ColorGroupID,
    J.Remark, J.Memos, J.CheckFlag, J.BillMan, J.AuthMan, J.AuthDate, J.PrintFlag, J.EditFlag,
    H.Code, H.OrderType, H.OrderCaption, H.CustomerCode, H.Vender, H.Customer, H.InCK, H.OutCK,
    H.InOutType, H.ZZCXType, H.FlagE, H.BillDate
FROM JXC_OrderCJB AS J
LEFT JOIN JXC_Order AS H ON H.Code = J.BillCode AND H.Code <> '';
