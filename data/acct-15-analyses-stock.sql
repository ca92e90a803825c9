-- The work tables of the built-in stock analyses and the purchase-side and sales-side movement
-- views. Conventions are in data/README.md. This file is never edited once landed.
--
-- A work table is a template: an analysis makes its own empty copy of it per user (the template's
-- name, the user's number with three digits and a suffix) with the same columns and defaults, so
-- figures a statement does not write read 0 and two users never share rows. The templates stay
-- empty.

-- Stock ledger, stock for stocktaking and purchases against sales: one row per goods key, with
-- the opening (QC), inflow (BQ…In), outflow (BQ…Out), net (BQ) and closing (QM) figures.
CREATE TABLE Anly_CKCJB (
    ID AUTOID,
    CKName CITEXT COLLATE zhci DEFAULT '',
    CLCode CITEXT COLLATE zhci DEFAULT '',
    Unit CITEXT COLLATE zhci DEFAULT '',
    CLName CITEXT COLLATE zhci DEFAULT '',
    XHType CITEXT COLLATE zhci DEFAULT '',
    Color CITEXT COLLATE zhci DEFAULT '',
    SizeEx CITEXT COLLATE zhci DEFAULT '',
    PiHao CITEXT COLLATE zhci DEFAULT '',
    QCAmount DOUBLE PRECISION DEFAULT 0,
    QCSumPrice DOUBLE PRECISION DEFAULT 0,
    QCCusVal1 DOUBLE PRECISION DEFAULT 0,
    QCCusVal2 DOUBLE PRECISION DEFAULT 0,
    QCCusVal3 DOUBLE PRECISION DEFAULT 0,
    BQAmountIn DOUBLE PRECISION DEFAULT 0,
    BQSumPriceIn DOUBLE PRECISION DEFAULT 0,
    BQCusValIn1 DOUBLE PRECISION DEFAULT 0,
    BQCusValIn2 DOUBLE PRECISION DEFAULT 0,
    BQCusValIn3 DOUBLE PRECISION DEFAULT 0,
    BQAmountOut DOUBLE PRECISION DEFAULT 0,
    BQSumPriceOut DOUBLE PRECISION DEFAULT 0,
    BQCusValOut1 DOUBLE PRECISION DEFAULT 0,
    BQCusValOut2 DOUBLE PRECISION DEFAULT 0,
    BQCusValOut3 DOUBLE PRECISION DEFAULT 0,
    BQAmount DOUBLE PRECISION DEFAULT 0,
    BQSumPrice DOUBLE PRECISION DEFAULT 0,
    BQCusVal1 DOUBLE PRECISION DEFAULT 0,
    BQCusVal2 DOUBLE PRECISION DEFAULT 0,
    BQCusVal3 DOUBLE PRECISION DEFAULT 0,
    QMAmount DOUBLE PRECISION DEFAULT 0,
    QMSumPrice DOUBLE PRECISION DEFAULT 0,
    QMCusVal1 DOUBLE PRECISION DEFAULT 0,
    QMCusVal2 DOUBLE PRECISION DEFAULT 0,
    QMCusVal3 DOUBLE PRECISION DEFAULT 0
);

-- Stock detail ledger: per goods key an opening row (RowKind 0), the movements of the period
-- (RowKind 1) and a closing row (RowKind 2).
CREATE TABLE Anly_CJMX (
    ID AUTOID,
    RowKind INTEGER DEFAULT 0,
    CKName CITEXT COLLATE zhci DEFAULT '',
    CLCode CITEXT COLLATE zhci DEFAULT '',
    Unit CITEXT COLLATE zhci DEFAULT '',
    CLName CITEXT COLLATE zhci DEFAULT '',
    XHType CITEXT COLLATE zhci DEFAULT '',
    Color CITEXT COLLATE zhci DEFAULT '',
    SizeEx CITEXT COLLATE zhci DEFAULT '',
    PiHao CITEXT COLLATE zhci DEFAULT '',
    PinPai CITEXT COLLATE zhci DEFAULT '',
    FCode CITEXT COLLATE zhci DEFAULT '',
    PosCode CITEXT COLLATE zhci DEFAULT '',
    CusText1 CITEXT COLLATE zhci DEFAULT '',
    CusText2 CITEXT COLLATE zhci DEFAULT '',
    CusText3 CITEXT COLLATE zhci DEFAULT '',
    CusText4 CITEXT COLLATE zhci DEFAULT '',
    CusText5 CITEXT COLLATE zhci DEFAULT '',
    Memos CITEXT COLLATE zhci DEFAULT '',
    Remark CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    Vender CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    BillCode CITEXT COLLATE zhci DEFAULT '',
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    BarCode CITEXT COLLATE zhci DEFAULT '',
    OrderType INTEGER DEFAULT 0,
    BillDate TIMESTAMP,
    Amount DOUBLE PRECISION DEFAULT 0,
    CusVal1 DOUBLE PRECISION DEFAULT 0,
    CusVal2 DOUBLE PRECISION DEFAULT 0,
    CusVal3 DOUBLE PRECISION DEFAULT 0,
    CostPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    CJPrice DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0,
    SumHK DOUBLE PRECISION DEFAULT 0
);

-- Purchase-side and sales-side stock movements: the rows of v_cjkc whose bill is a purchase kind
-- (receipt 31, return 33, estimated receipt 35, cash purchase 36) or a sales kind (issue 41,
-- return 42, consignment 43, cash sale 44). They read the tables themselves, so v_cjkc can be made
-- anew without them; made anew here so that an earlier definition of the same name gives way.
DROP VIEW IF EXISTS v_cjStock;
CREATE VIEW v_cjStock AS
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
WHERE COALESCE(J.EditFlag, 0) <> -1 AND H.OrderType IN (31, 33, 35, 36);

DROP VIEW IF EXISTS v_cjSale;
CREATE VIEW v_cjSale AS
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
WHERE COALESCE(J.EditFlag, 0) <> -1 AND H.OrderType IN (41, 42, 43, 44);

-- The administrator may run the stock ledgers with prices and per goods group.
UPDATE Sys_Permission SET PermString = PermString || '420|423|' WHERE UserID = 1 AND RoleID = 100014;
