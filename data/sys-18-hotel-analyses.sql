-- The analyses of the hospitality editions: the grid layouts of their results (the columns the
-- builders return, by key) and their reports in a group of the hotel, dining and KTV editions'
-- report tree, each printed through the template of its name in the group's report folder.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 2146, 'AnlyList', '营业分析', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 2146);
DELETE FROM GridDisp WHERE GridType = 2146;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(2146, 1, 'Name', '客源', '客源', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 2, 'MonFJS', '本月房数', '本月房数', 1000, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 3, 'MonSJSR', '本月收入', '本月收入', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 4, 'MonPerPrice', '本月均价', '本月均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 5, 'MonKFL', '本月出租率%', '本月出租率%', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 6, 'DayFJS', '本期房数', '本期房数', 1000, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 7, 'DaySJSR', '本期收入', '本期收入', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 8, 'DayPerPrice', '本期均价', '本期均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2146, 9, 'DayKFL', '本期出租率%', '本期出租率%', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 2147, 'AnlyList', '营业排行榜', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 2147);
DELETE FROM GridDisp WHERE GridType = 2147;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(2147, 1, 'Name', '收款方式', '收款方式', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2147, 2, 'SumCount', '笔数', '笔数', 900, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2147, 3, 'SumJZ', '原价金额', '原价金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2147, 4, 'SumYHMoney', '优惠金额', '优惠金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2147, 5, 'SumPrice', '实收金额', '实收金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 2150, 'AnlyList', '年度客房统计', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 2150);
DELETE FROM GridDisp WHERE GridType = 2150;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(2150, 1, 'MonthEx', '月份', '月份', 700, 5, 7, '0', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 2, 'SumFJS', '房数', '房数', 900, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 3, 'SumKFL', '出租率', '出租率', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 4, 'SumFJFY', '房费', '房费', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 5, 'PerPrice', '平均房价', '平均房价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 6, 'SumPrice', '营业收入', '营业收入', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 7, 'SumFJSPre', '上年房数', '上年房数', 900, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 8, 'SumKFLPre', '上年出租率', '上年出租率', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 9, 'SumFJFYPre', '上年房费', '上年房费', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 10, 'PerPricePre', '上年平均房价', '上年平均房价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2150, 11, 'SumPricePre', '上年营业收入', '上年营业收入', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 2156, 'AnlyList', '消费明细', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 2156);
DELETE FROM GridDisp WHERE GridType = 2156;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(2156, 1, 'Code', '房台号', '房台号', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 2, 'BillCode', '单号', '单号', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 3, 'BillDate', '开单时间', '开单时间', 1800, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 4, 'EndDate', '结账时间', '结账时间', 1800, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 5, 'Customer', '客人', '客人', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 6, 'CLName', '消费项目', '消费项目', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 7, 'KFAmount', '房数', '房数', 700, 5, 7, '#,##0', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 8, 'SumAmount', '商品数量', '商品数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 9, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(2156, 10, 'MemoF', '类别', '类别', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- The group of the front desk's reports, shown in the report tree of editions 21, 22 and 24; its
-- number is the hotel front desk's workbench page, which lists the group's reports.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (121, 0, '121', '营业报表', 11, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (2146, 121, '2146', '营业分析', 1, 0, 0, 0, '', 0, 'BillDate', 1, 2146, '营业分析', '', '', 0, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (2147, 121, '2147', '营业排行榜', 2, 0, 0, 0, '', 0, 'BillDate', 1, 2147, '营业排行榜', '', '', 0, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (2156, 121, '2156', '消费明细', 3, 0, 0, 0, '', 0, 'BillDate', 1, 2156, '消费明细', '', '', 0, 1, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (2150, 121, '2150', '年度客房统计', 4, 0, 0, 0, '', -1, 'BillDate', 1, 2150, '年度客房统计', '', '', 0, 0, 0);

UPDATE SoftParm SET RptStrIndex = '121,' || RptStrIndex WHERE SoftID IN (21, 22, 24);
