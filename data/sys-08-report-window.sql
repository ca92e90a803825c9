-- The report window: the second definition table, the print templates of each report, the
-- report-file table, the edition's report list, the report definitions of edition 14 and the grid
-- kinds of their results. Conventions are in data/README.md. This file is never edited once
-- landed.

-- The analysis windows of four navigation commands read this table; its columns are those of
-- AnlyList.
CREATE TABLE AnlyListEx (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    RelKey VARCHAR(255),
    IsHide INTEGER DEFAULT 0,
    IsTip INTEGER DEFAULT 0,
    TipDays INTEGER DEFAULT 0,
    SqlQuery TEXT,
    SqlConType INTEGER DEFAULT 0,
    DateCode VARCHAR(100),
    BuildType INTEGER DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    RptFileName VARCHAR(255),
    TblName VARCHAR(100),
    GroupCode VARCHAR(255),
    ChartType INTEGER DEFAULT 0,
    ShowXJ SMALLINT DEFAULT 0,
    ShowZJ SMALLINT DEFAULT 0
);

CREATE INDEX ix_AnlyListEx_ParentID ON AnlyListEx (ParentID, OrderNo);

-- The print templates offered for one report (ObjID = the report's ID), in OrderNo order.
CREATE TABLE AnlyDftRptFile (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName VARCHAR(255),
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_AnlyDftRptFile_ObjID ON AnlyDftRptFile (ObjID, OrderNo);

-- Report files as a tree through ParentID (the report file tree reads it).
CREATE TABLE RptList (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    FileName VARCHAR(255),
    RptType INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0
);

-- The report groups of edition 14 at the top of the report tree, the reminder group among them.
UPDATE SoftParm SET RptStrIndex = '1,2,3,5,107,108,109,9400' WHERE SoftID = 14;

-- Reminder reports: their group is a reminder row too, so the reminder tree shows it.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (9400, 0, '10', '提醒报表', 10, 0, 1);

-- Reports with their own SQL over the account set's views and tables (Access dialect kept out:
-- they run as written on both engines, read-only).
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9401, 1, '9401', '采购汇总(按供应商)', 1, 0, 0, 0, 'select Vender, Sum(Amount) as Amount, Sum(SumP) as SumP from v_cjkc where OrderType=31 group by Vender order by Vender', 0, 'BillDate', 0, 9401, '采购汇总表', 'JXC_IOCK', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (310, 1, '310', '采购订单执行情况', 2, 0, 0, 0, 'select BillCode, BillDate, Vender, CLCode, CLName, Unit, Amount, AmountExec, Amount-AmountExec as AmountUnExec, OrderType from v_cjdd where OrderType=1 and FlagE<>-1 order by BillDate', 0, 'BillDate', 0, 9410, '', 'JXC_Order', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9402, 2, '9402', '销售汇总(按客户)', 1, 0, 0, 0, 'select Customer as Name, Sum(Amount) as Amount, Sum(SumP) as SumCount from v_cjkc where OrderType=41 group by Customer order by Customer', 0, 'BillDate', 0, 9402, '销售汇总表', 'JXC_IOCK', '', 14, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9403, 2, '9403', '销售汇总(按商品)', 2, 0, 0, 0, 'select CLCode, CLName, XHType, Unit, Sum(Amount) as Amount, Sum(SumP) as SumP from v_cjkc where OrderType=41 group by CLCode, CLName, XHType, Unit order by CLCode', 0, 'BillDate', 0, 9403, '', 'JXC_IOCK', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9405, 2, '9405', '销售明细', 3, 0, 0, 0, 'select BillCode, BillDate, Customer, CLCode, CLName, Unit, Amount, CJPrice, SumP, CKName, BillMan, OrderType from v_cjkc where OrderType=41 order by BillDate, BillCode', 0, 'BillDate', 0, 9405, '', 'JXC_IOCK', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (202, 2, '202', '销售订单执行情况', 4, 0, 0, 0, 'select BillCode, BillDate, Customer, CLCode, CLName, Unit, Amount, AmountExec, Amount-AmountExec as AmountUnExec, OrderType from v_cjdd where OrderType=2 and FlagE<>-1 order by BillDate', 0, 'BillDate', 0, 9411, '', 'JXC_Order', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9406, 108, '9406', '客户资料一览', 1, 0, 0, 0, 'select * from pub_customer order by code', -1, '', 0, 9406, '', 'Pub_Customer', '', 0, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9407, 108, '9407', '供应商资料一览', 2, 0, 0, 0, 'select * from pub_vender order by code', -1, '', 0, 9407, '', 'Pub_Vender', '', 0, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9404, 9400, '9404', '库存报警', 1, 0, 1, 0, 'select A.CKName, A.CLCode, B.Name as CLName, B.Unit, A.Amount, A.DownAmount, A.UpAmount from JXC_CKCJB A left join Pub_CJB B on A.CLCode = B.Code where (A.Amount < A.DownAmount or (A.Amount > A.UpAmount and A.UpAmount <> 0)) order by A.CKName, A.CLCode', -1, '', 0, 9404, '', 'JXC_CKCJB', '', 0, 0, 0);

-- The built-in analyses: ID = grid kind, BuildType 1; the analysis builder of the grid kind makes
-- their rows.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (51, 1, '51', '采购价格分析', 11, 0, 0, 0, '', 0, 'BillDate', 1, 51, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (52, 1, '52', '采购金额月报', 12, 0, 0, 0, '', 5, 'BillDate', 1, 52, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (53, 1, '53', '采购期间分析', 13, 0, 0, 0, '', 6, 'BillDate', 1, 53, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (61, 2, '61', '销售价格分析', 11, 0, 0, 0, '', 0, 'BillDate', 1, 61, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (62, 2, '62', '销售金额月报', 12, 0, 0, 0, '', 5, 'BillDate', 1, 62, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (63, 2, '63', '销售期间分析', 13, 0, 0, 0, '', 6, 'BillDate', 1, 63, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (64, 2, '64', '年度销售月报', 14, 0, 0, 0, '', 5, 'BillDate', 1, 64, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (65, 2, '65', '商品购销分析', 15, 0, 0, 0, '', 0, 'BillDate', 1, 65, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (73, 3, '73', '库存收发存汇总', 1, 0, 0, 0, '', 0, 'BillDate', 1, 73, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (74, 3, '74', '分仓库收发存汇总', 2, 0, 0, 0, '', 0, 'BillDate', 1, 74, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (75, 3, '75', '商品分类收发存', 3, 0, 0, 0, '', 0, 'BillDate', 1, 75, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (76, 3, '76', '单位合并收发存', 4, 0, 0, 0, '', 0, 'BillDate', 1, 76, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (405, 3, '405', '分仓库存明细账', 5, 0, 0, 0, '', 0, 'BillDate', 1, 405, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (413, 3, '413', '库存明细账', 6, 0, 0, 0, '', 0, 'BillDate', 1, 413, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (415, 3, '415', '商品明细账', 7, 0, 0, 0, '', 0, 'BillDate', 1, 415, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (71, 3, '71', '库存结构分析', 8, 0, 0, 0, '', 5, 'BillDate', 1, 71, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (72, 3, '72', '月度库存分析', 9, 0, 0, 0, '', 5, 'BillDate', 1, 72, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (505, 5, '505', '现金银行收支', 1, 0, 0, 0, '', 0, 'BillDate', 1, 505, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (83, 5, '83', '应收款汇总', 2, 0, 0, 0, '', 0, 'BillDate', 1, 83, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (84, 5, '84', '应付款汇总', 3, 0, 0, 0, '', 0, 'BillDate', 1, 84, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (81, 5, '81', '应收款账龄分析', 4, 0, 0, 0, '', 0, 'BillDate', 1, 81, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (82, 5, '82', '应付款账龄分析', 5, 0, 0, 0, '', 0, 'BillDate', 1, 82, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (210, 5, '210', '客户收款方式汇总', 6, 0, 0, 0, '', 0, 'BillDate', 1, 210, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (313, 5, '313', '供应商付款方式汇总', 7, 0, 0, 0, '', 0, 'BillDate', 1, 313, '', '', '', 0, 0, 1);

-- The analysis windows of the navigation commands 1237 to 1240 (purchases, sales, stock, partners).
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (1, 0, '01', '采购分析', 1, 0, 0);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (2, 0, '02', '销售分析', 2, 0, 0);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (3, 0, '03', '仓库分析', 3, 0, 0);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (5, 0, '05', '往来分析', 5, 0, 0);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9411, 1, '9411', '采购汇总(按供应商)', 1, 0, 0, 0, 'select Vender, Sum(Amount) as Amount, Sum(SumP) as SumP from v_cjkc where OrderType=31 group by Vender order by Vender', 0, 'BillDate', 0, 9401, '采购汇总表', 'JXC_IOCK', '', 0, 0, 1);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9412, 2, '9412', '销售汇总(按客户)', 1, 0, 0, 0, 'select Customer as Name, Sum(Amount) as Amount, Sum(SumP) as SumCount from v_cjkc where OrderType=41 group by Customer order by Customer', 0, 'BillDate', 0, 9402, '销售汇总表', 'JXC_IOCK', '', 14, 0, 1);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9413, 2, '9413', '销售汇总(按商品)', 2, 0, 0, 0, 'select CLCode, CLName, XHType, Unit, Sum(Amount) as Amount, Sum(SumP) as SumP from v_cjkc where OrderType=41 group by CLCode, CLName, XHType, Unit order by CLCode', 0, 'BillDate', 0, 9403, '', 'JXC_IOCK', '', 0, 0, 1);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9414, 3, '9414', '库存收发存汇总', 1, 0, 0, 0, '', 0, 'BillDate', 1, 73, '', '', '', 0, 0, 1);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9415, 5, '9415', '应收款汇总', 1, 0, 0, 0, '', 0, 'BillDate', 1, 83, '', '', '', 0, 0, 1);
INSERT INTO AnlyListEx (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (9416, 5, '9416', '应付款汇总', 2, 0, 0, 0, '', 0, 'BillDate', 1, 84, '', '', '', 0, 0, 1);

-- Print templates of the sales summary by goods.
INSERT INTO AnlyDftRptFile (ID, ObjID, FileName, OrderNo) VALUES (9401, 9403, '销售汇总表', 1);
INSERT INTO AnlyDftRptFile (ID, ObjID, FileName, OrderNo) VALUES (9402, 9403, '销售汇总表(按金额)', 2);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 51, 'AnlyList', '采购价格分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 51);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 51 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 51, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 51, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 51, 4, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 51, 5, 'AvgPrice', '平均价', '平均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 51, 6, 'MaxPrice', '最高价', '最高价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 51, 7, 'MinPrice', '最低价', '最低价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 51, 8, 'SumP', '金额', '金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 51);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 52, 'AnlyList', '采购金额月报', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 52);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 52 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 52, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 52, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 4, 'M1', '1月', '1月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 5, 'M2', '2月', '2月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 6, 'M3', '3月', '3月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 7, 'M4', '4月', '4月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 8, 'M5', '5月', '5月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 9, 'M6', '6月', '6月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 10, 'M7', '7月', '7月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 11, 'M8', '8月', '8月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 12, 'M9', '9月', '9月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 13, 'M10', '10月', '10月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 14, 'M11', '11月', '11月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 15, 'M12', '12月', '12月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 52, 16, 'SumP', '合计', '合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 52);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 53, 'AnlyList', '采购期间分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 53);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 53 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 53, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 53, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 4, 'PreAmount', '上期数量', '上期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 5, 'IncAmount', '本期数量', '本期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 6, 'PerAmount', '增长率%', '增长率%', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 7, 'PreSumPrice', '上期金额', '上期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 8, 'IncSumPrice', '本期金额', '本期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 53, 9, 'PerSumPrice', '增长率%', '增长率%', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 53);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 61, 'AnlyList', '销售价格分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 61);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 61 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 61, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 61, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 61, 4, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 61, 5, 'AvgPrice', '平均价', '平均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 61, 6, 'MaxPrice', '最高价', '最高价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 61, 7, 'MinPrice', '最低价', '最低价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 61, 8, 'SumP', '金额', '金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 61);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 62, 'AnlyList', '销售金额月报', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 62);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 62 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 62, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 62, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 4, 'M1', '1月', '1月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 5, 'M2', '2月', '2月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 6, 'M3', '3月', '3月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 7, 'M4', '4月', '4月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 8, 'M5', '5月', '5月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 9, 'M6', '6月', '6月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 10, 'M7', '7月', '7月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 11, 'M8', '8月', '8月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 12, 'M9', '9月', '9月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 13, 'M10', '10月', '10月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 14, 'M11', '11月', '11月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 15, 'M12', '12月', '12月', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 62, 16, 'SumP', '合计', '合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 62);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 63, 'AnlyList', '销售期间分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 63);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 63 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 63, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 63, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 4, 'PreAmount', '上期数量', '上期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 5, 'IncAmount', '本期数量', '本期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 6, 'PerAmount', '增长率%', '增长率%', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 7, 'PreSumPrice', '上期金额', '上期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 8, 'IncSumPrice', '本期金额', '本期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 63, 9, 'PerSumPrice', '增长率%', '增长率%', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 63);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 64, 'AnlyList', '年度销售月报', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 64);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 64 AS gt, 1 AS ord, 'Month' AS k, '月份' AS nm, '月份' AS cap, 900 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 64, 2, 'SumRealPrice', '销售额', '销售额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 64, 3, 'SumCost', '成本', '成本', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 64, 4, 'SumCess', '税额', '税额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 64, 5, 'SumLR', '毛利', '毛利', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 64, 6, 'PerSumLR', '毛利率%', '毛利率%', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 64);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 65, 'AnlyList', '商品购销分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 65);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 65 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 65, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 65, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 65, 4, 'InAmount', '采购数量', '采购数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 65, 5, 'InSumP', '采购金额', '采购金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 65, 6, 'OutAmount', '销售数量', '销售数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 65, 7, 'OutSumP', '销售金额', '销售金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 65);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 71, 'AnlyList', '库存结构分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 71);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 71 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 71, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 71, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 71, 4, 'Amount', '库存数量', '库存数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 71, 5, 'SumP', '库存金额', '库存金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 71);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 72, 'AnlyList', '月度库存分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 72);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 72 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 72, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 72, 3, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 72, 4, 'Amount', '库存数量', '库存数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 72, 5, 'SumP', '库存金额', '库存金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 72);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 73, 'AnlyList', '库存收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 73);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 73 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 73, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 73, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 8, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 73, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 10, 'InAmount', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 11, 'OutAmount', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 12, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 73, 13, 'QMSumP', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 73);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 74, 'AnlyList', '分仓库收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 74);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 74 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 74, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 74, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 8, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 74, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 10, 'InAmount', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 11, 'OutAmount', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 12, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 74, 13, 'QMSumP', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 74);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 75, 'AnlyList', '商品分类收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 75);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 75 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 75, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 75, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 8, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 75, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 10, 'InAmount', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 11, 'OutAmount', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 12, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 75, 13, 'QMSumP', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 75);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 76, 'AnlyList', '单位合并收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 76);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 76 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 76, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 76, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 8, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 76, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 10, 'InAmount', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 11, 'OutAmount', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 12, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 76, 13, 'QMSumP', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 76);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 81, 'AnlyList', '应收款账龄分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 81);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 81 AS gt, 1 AS ord, 'Name' AS k, '单位名称' AS nm, '单位名称' AS cap, 2400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 81, 2, 'Money1', '30天内', '30天内', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 3, 'Money2', '31-60天', '31-60天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 4, 'Money3', '61-90天', '61-90天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 5, 'Money4', '91-120天', '91-120天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 6, 'Money5', '121-150天', '121-150天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 7, 'Money6', '151-180天', '151-180天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 8, 'Money7', '181-360天', '181-360天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 9, 'Money8', '1-2年', '1-2年', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 10, 'Money9', '2年以上', '2年以上', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 81, 11, 'WSFMoney', '合计', '合计', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 81);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 82, 'AnlyList', '应付款账龄分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 82);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 82 AS gt, 1 AS ord, 'Name' AS k, '单位名称' AS nm, '单位名称' AS cap, 2400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 82, 2, 'Money1', '30天内', '30天内', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 3, 'Money2', '31-60天', '31-60天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 4, 'Money3', '61-90天', '61-90天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 5, 'Money4', '91-120天', '91-120天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 6, 'Money5', '121-150天', '121-150天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 7, 'Money6', '151-180天', '151-180天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 8, 'Money7', '181-360天', '181-360天', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 9, 'Money8', '1-2年', '1-2年', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 10, 'Money9', '2年以上', '2年以上', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 82, 11, 'WSFMoney', '合计', '合计', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 82);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 83, 'AnlyList', '应收款汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 83);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 83 AS gt, 1 AS ord, 'Code' AS k, '编号' AS nm, '编号' AS cap, 1300 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 83, 2, 'Name', '单位名称', '单位名称', 2400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 83, 3, 'SumMoney', '应收付金额', '应收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 83, 4, 'YSFMoney', '已收付金额', '已收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 83, 5, 'WSFMoney', '未收付金额', '未收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 83);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 84, 'AnlyList', '应付款汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 84);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 84 AS gt, 1 AS ord, 'Code' AS k, '编号' AS nm, '编号' AS cap, 1300 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 84, 2, 'Name', '单位名称', '单位名称', 2400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 84, 3, 'SumMoney', '应收付金额', '应收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 84, 4, 'YSFMoney', '已收付金额', '已收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 84, 5, 'WSFMoney', '未收付金额', '未收付金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 84);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 210, 'AnlyList', '客户收款方式汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 210);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 210 AS gt, 1 AS ord, 'Name' AS k, '单位名称' AS nm, '单位名称' AS cap, 2400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 210, 2, 'MoneyType', '结算方式', '结算方式', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 210, 3, 'InMoney', '收入', '收入', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 210, 4, 'OutMoney', '支出', '支出', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 210);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 313, 'AnlyList', '供应商付款方式汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 313);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 313 AS gt, 1 AS ord, 'Name' AS k, '单位名称' AS nm, '单位名称' AS cap, 2400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 313, 2, 'MoneyType', '结算方式', '结算方式', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 313, 3, 'InMoney', '收入', '收入', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 313, 4, 'OutMoney', '支出', '支出', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 313);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 405, 'AnlyList', '分仓库存明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 405);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 405 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 405, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 405, 3, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 405, 4, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 5, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 6, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 7, 'InAmount', '收入数量', '收入数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 8, 'OutAmount', '发出数量', '发出数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 9, 'QMAmount', '结存数量', '结存数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 10, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 11, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 12, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 405, 13, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 405);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 413, 'AnlyList', '库存明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 413);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 413 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 413, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 413, 3, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 413, 4, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 5, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 6, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 7, 'InAmount', '收入数量', '收入数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 8, 'OutAmount', '发出数量', '发出数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 9, 'QMAmount', '结存数量', '结存数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 10, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 11, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 12, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 413, 13, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 413);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 415, 'AnlyList', '商品明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 415);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 415 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 415, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 415, 3, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 415, 4, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 5, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 6, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 7, 'InAmount', '收入数量', '收入数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 8, 'OutAmount', '发出数量', '发出数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 9, 'QMAmount', '结存数量', '结存数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 10, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 11, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 12, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 415, 13, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 415);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 505, 'AnlyList', '现金银行收支', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 505);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 505 AS gt, 1 AS ord, 'BankName' AS k, '账户' AS nm, '账户' AS cap, 2000 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 505, 2, 'QCMoney', '期初余额', '期初余额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 505, 3, 'InMoney', '收入', '收入', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 505, 4, 'OutMoney', '支出', '支出', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 505, 5, 'QMMoney', '期末余额', '期末余额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 505);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9401, 'AnlyList', '采购汇总(按供应商)', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9401);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9401 AS gt, 1 AS ord, 'Vender' AS k, '供应商' AS nm, '供应商' AS cap, 2600 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9401, 2, 'Amount', '数量', '数量', 1200, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9401, 3, 'SumP', '金额', '金额', 1500, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9401, 4, 'CLName', '商品名称', '商品名称', 1600, 8, 1, '', 1, 0, '', 1, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9401);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9402, 'AnlyList', '销售汇总(按客户)', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9402);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9402 AS gt, 1 AS ord, 'Name' AS k, '客户' AS nm, '客户' AS cap, 2600 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9402, 2, 'Amount', '数量', '数量', 1200, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9402, 3, 'SumCount', '销售金额', '销售金额', 1500, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9402, 4, 'Customer', '客户', '客户', 1600, 8, 1, '', 1, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9402, 5, 'CLName', '商品名称', '商品名称', 1600, 8, 1, '', 1, 0, '', 1, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9402);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9403, 'AnlyList', '销售汇总(按商品)', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9403);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9403 AS gt, 1 AS ord, 'CLCode' AS k, '商品编号' AS nm, '商品编号' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9403, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 3, 'XHType', '规格型号', '规格型号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 5, 'Amount', '数量', '数量', 1200, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 6, 'SumP', '金额', '金额', 1500, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 7, 'Customer', '客户', '客户', 1600, 8, 1, '', 1, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9403, 8, 'GroupID', '商品分类', '商品分类', 1200, 8, 1, '', 1, 0, '', 1, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9403);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9404, 'AnlyList', '库存报警', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9404);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9404 AS gt, 1 AS ord, 'CKName' AS k, '仓库' AS nm, '仓库' AS cap, 1400 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9404, 2, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9404, 3, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9404, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9404, 5, 'Amount', '库存数量', '库存数量', 1200, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9404, 6, 'DownAmount', '下限', '下限', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9404, 7, 'UpAmount', '上限', '上限', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9404);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9405, 'AnlyList', '销售明细', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9405);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9405 AS gt, 1 AS ord, 'BillCode' AS k, '单据编号' AS nm, '单据编号' AS cap, 1700 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9405, 2, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 3, 'Customer', '客户', '客户', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 4, 'CLCode', '商品编号', '商品编号', 1300, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 5, 'CLName', '商品名称', '商品名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 6, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 7, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 8, 'CJPrice', '单价', '单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 9, 'SumP', '金额', '金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 10, 'CKName', '仓库', '仓库', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 11, 'BillMan', '制单人', '制单人', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9405, 12, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9405);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9406, 'AnlyList', '客户资料一览', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9406);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9406 AS gt, 1 AS ord, 'Code' AS k, '客户编号' AS nm, '客户编号' AS cap, 1300 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9406, 2, 'Name', '客户名称', '客户名称', 2400, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9406, 3, 'LinkMan', '联系人', '联系人', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9406, 4, 'Phone', '电话', '电话', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9406, 5, 'CorpAddress', '地址', '地址', 2600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9406, 6, 'TotalWSFMoney', '未收金额', '未收金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9406);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9407, 'AnlyList', '供应商资料一览', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9407);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9407 AS gt, 1 AS ord, 'Code' AS k, '供应商编号' AS nm, '供应商编号' AS cap, 1300 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 0 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9407, 2, 'Name', '供应商名称', '供应商名称', 2400, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9407, 3, 'LinkMan', '联系人', '联系人', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9407, 4, 'Phone', '电话', '电话', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9407);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9410, 'AnlyList', '采购订单执行情况', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9410);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9410 AS gt, 1 AS ord, 'BillCode' AS k, '单据编号' AS nm, '单据编号' AS cap, 1700 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9410, 2, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 3, 'Vender', '供应商', '供应商', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 4, 'CLCode', '商品编号', '商品编号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 5, 'CLName', '商品名称', '商品名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 6, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 7, 'Amount', '订货数量', '订货数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 8, 'AmountExec', '已执行数量', '已执行数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 9, 'AmountUnExec', '未执行数量', '未执行数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9410, 10, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9410);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 9411, 'AnlyList', '销售订单执行情况', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 9411);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (SELECT 9411 AS gt, 1 AS ord, 'BillCode' AS k, '单据编号' AS nm, '单据编号' AS cap, 1700 AS wd, 8 AS dt, 1 AS al, '' AS fm, 0 AS hd, 0 AS sq, '' AS sm, 1 AS sf, 'tpRead' AS et, 0 AS dn, 0 AS fc
    UNION ALL SELECT 9411, 2, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 3, 'Customer', '客户', '客户', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 4, 'CLCode', '商品编号', '商品编号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 5, 'CLName', '商品名称', '商品名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 6, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 7, 'Amount', '订货数量', '订货数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 8, 'AmountExec', '已执行数量', '已执行数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 9, 'AmountUnExec', '未执行数量', '未执行数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 9411, 10, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0) AS v
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 9411);

