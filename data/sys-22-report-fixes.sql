-- Mends of seeded reports that an edition offers but that could not run or could not be reached.
-- Conventions are in data/README.md. This file is never edited once landed.

-- The good-days report reads the month rows of the statistics table as they are kept: the system
-- and good days, the days out of store and in use, the utilization days, the on-site fault and
-- good days, the operating hours and the on-site utilization days. The table keeps no repair
-- days of their own (they are the part of the base the good days lack), so that column goes.
UPDATE AnlyList SET SqlQuery = 'select T.ID, E.Code, E.Name, E.XHType, E.DepartMent, T.TJYear, T.TJMonth, T.ZDDays, T.WHDays, T.CKDays, T.SYDays, T.LYDays, T.XCGZDays, T.XCWHDays, T.yzhours, T.xclydays from Equip_TJD T inner join EquipMent E on E.ID = T.ObjID' WHERE ID = 6065;
DELETE FROM GridDisp WHERE GridType = 6065 AND Key = 'WXDays';
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6065, 9, 'CKDays', '出库天数', '出库天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 10, 'SYDays', '使用天数', '使用天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 12, 'XCGZDays', '现场故障天数', '现场故障天数', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 13, 'XCWHDays', '现场完好天数', '现场完好天数', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 14, 'yzhours', '运转台时', '运转台时', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 15, 'xclydays', '现场利用天数', '现场利用天数', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0);
UPDATE GridDisp SET OrderNo = 11 WHERE GridType = 6065 AND Key = 'LYDays';

-- The plan group, which the plan commands open, is in the report tree of the rental and
-- equipment editions beside their equipment and contract groups.
UPDATE SoftParm SET RptStrIndex = REPLACE(RptStrIndex, '6120,4139,', '6120,4139,38,') WHERE SoftID IN (89, 95);

-- The dining and KTV front desks have the hotel's analyses too. A workbench page lists the
-- reports of its own group, so each of the two pages has a group of its number holding the same
-- analyses (each report runs the analysis of its grid kind and prints through the template of its
-- name, in the folder of the group's name), and each edition's report tree shows its page's group.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (122, 0, '122', '营业报表', 11, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (124, 0, '124', '营业报表', 11, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES
(2246, 122, '2246', '营业分析', 1, 0, 0, 0, '', 0, 'BillDate', 1, 2146, '营业分析', '', '', 0, 0, 0),
(2247, 122, '2247', '营业排行榜', 2, 0, 0, 0, '', 0, 'BillDate', 1, 2147, '营业排行榜', '', '', 0, 0, 0),
(2256, 122, '2256', '消费明细', 3, 0, 0, 0, '', 0, 'BillDate', 1, 2156, '消费明细', '', '', 0, 1, 1),
(2250, 122, '2250', '年度客房统计', 4, 0, 0, 0, '', -1, 'BillDate', 1, 2150, '年度客房统计', '', '', 0, 0, 0),
(2446, 124, '2446', '营业分析', 1, 0, 0, 0, '', 0, 'BillDate', 1, 2146, '营业分析', '', '', 0, 0, 0),
(2447, 124, '2447', '营业排行榜', 2, 0, 0, 0, '', 0, 'BillDate', 1, 2147, '营业排行榜', '', '', 0, 0, 0),
(2456, 124, '2456', '消费明细', 3, 0, 0, 0, '', 0, 'BillDate', 1, 2156, '消费明细', '', '', 0, 1, 1),
(2450, 124, '2450', '年度客房统计', 4, 0, 0, 0, '', -1, 'BillDate', 1, 2150, '年度客房统计', '', '', 0, 0, 0);
UPDATE SoftParm SET RptStrIndex = '122,' || SUBSTR(RptStrIndex, 5) WHERE SoftID = 22 AND RptStrIndex LIKE '121,%';
UPDATE SoftParm SET RptStrIndex = '124,' || SUBSTR(RptStrIndex, 5) WHERE SoftID = 24 AND RptStrIndex LIKE '121,%';

-- The supplier list shows the telephone where the supplier rows keep it (their company telephone;
-- only the customer rows have a column named Phone).
UPDATE GridDisp SET Key = 'CorpTel' WHERE GridType = 9407 AND Key = 'Phone';
