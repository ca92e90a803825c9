-- The equipment and contract reports of the rental and equipment editions: the grid layouts of
-- their results (the columns the builders return, by key; a column with SQLFlag 1 is a condition
-- field of the report window) and two groups of the editions' report tree, each report printed
-- through the template of its name in its group's report folder.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 6122, 'AnlyList', '设备统计', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 6122);
DELETE FROM GridDisp WHERE GridType = 6122;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6122, 1, 'Code', '编号', '编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 2, 'Name', '名称', '名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 3, 'XHType', '型号', '型号', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 4, 'DepartMent', '部门', '部门', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 5, 'LJYZHours', '运转台时', '运转台时', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 6, 'InMoney', '收入', '收入', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 7, 'OutMoney', '支出', '支出', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 8, 'YKMoney', '盈亏', '盈亏', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6122, 9, 'PerYK', '盈亏率', '盈亏率', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 5117, 'AnlyList', '固定资产登记分析', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 5117);
DELETE FROM GridDisp WHERE GridType = 5117;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(5117, 1, 'NameX', '名称_型号', '名称_型号', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 2, 'BillDate', '日期', '日期', 1800, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 3, 'ZCIOType', '出入库', '出入库', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 4, 'Code', '编号', '编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 5, 'BarCode', '条码', '条码', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 6, 'Unit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(5117, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 9, 'LYType', '来源', '来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 10, 'Price', '单价', '单价', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 11, 'Amount1', '入库数量', '入库数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 12, 'SumP1', '入库金额', '入库金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 13, 'Amount2', '出库数量', '出库数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 14, 'SumP2', '出库金额', '出库金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 15, 'Amount3', '结存数量', '结存数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 16, 'SumP3', '结存金额', '结存金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 17, 'MemoF', '购置日期_保管人_供应商', '购置日期_保管人_供应商', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(5117, 18, 'SumMary', '摘要', '摘要', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 6097, 'AnlyList', '库存物资登记分析', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 6097);
DELETE FROM GridDisp WHERE GridType = 6097;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6097, 1, 'NameX', '名称_型号', '名称_型号', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 2, 'BillDate', '日期', '日期', 1800, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 3, 'ZCIOType', '出入库', '出入库', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 4, 'Code', '编号', '编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 5, 'BarCode', '条码', '条码', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 6, 'Unit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(6097, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 9, 'LYType', '来源', '来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 10, 'Price', '单价', '单价', 1000, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 11, 'Amount1', '入库数量', '入库数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 12, 'SumP1', '入库金额', '入库金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 13, 'Amount2', '出库数量', '出库数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 14, 'SumP2', '出库金额', '出库金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 15, 'Amount3', '结存数量', '结存数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 16, 'SumP3', '结存金额', '结存金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 17, 'MemoF', '购置日期_保管人_供应商', '购置日期_保管人_供应商', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6097, 18, 'SumMary', '摘要', '摘要', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4140, 'AnlyList', '合同收付计划(按合同)', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4140);
DELETE FROM GridDisp WHERE GridType = 4140;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4140, 1, 'Code', '合同编号', '合同编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 2, 'HTName', '合同名称', '合同名称', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 3, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4140, 4, 'Vender', '对方单位', '对方单位', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 5, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 6, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 7, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 8, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 9, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 10, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 11, 'YSFM1', '付款计划1', '付款计划1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 12, 'YSFM2', '付款计划2', '付款计划2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 13, 'YSFM3', '付款计划3', '付款计划3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 14, 'YSFM4', '付款计划4', '付款计划4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 15, 'YSFM5', '付款计划5', '付款计划5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 16, 'YSFM6', '付款计划6', '付款计划6', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 17, 'YSFM7', '付款计划7', '付款计划7', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 18, 'YSFM8', '付款计划8', '付款计划8', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 19, 'YSFM9', '付款计划9', '付款计划9', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 20, 'YSFM10', '付款计划10', '付款计划10', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 21, 'YSFM11', '付款计划11', '付款计划11', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 22, 'YSFM12', '付款计划12', '付款计划12', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 23, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 24, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 25, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 26, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 27, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 28, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 29, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 30, 'SumJDWSF', '进度未收付', '进度未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 31, 'SumGD1', '结余1', '结余1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 32, 'SumGD2', '结余2', '结余2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 33, 'SumGD3', '结余3', '结余3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 34, 'SumGD4', '结余4', '结余4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4140, 35, 'SumGD5', '结余5', '结余5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4141, 'AnlyList', '项目收付计划(按类别单位)', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4141);
DELETE FROM GridDisp WHERE GridType = 4141;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4141, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4141, 3, 'GCLBCode', '类别编码', '类别编码', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 4, 'GCLB', '工程类别', '工程类别', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 5, 'Vender', '对方单位', '对方单位', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 6, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 7, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 8, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 9, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 10, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 11, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 12, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 13, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 14, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 15, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 16, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 17, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 18, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 19, 'GCJZMJ', '建筑面积', '建筑面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 20, 'GCJRMJ', '采暖面积', '采暖面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 21, 'GCKGJZMJ', '开工建筑面积', '开工建筑面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 22, 'GCKGJRMJ', '开工采暖面积', '开工采暖面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 23, 'DFPrice', '单方造价', '单方造价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 24, 'KSDBL', '开工比例', '开工比例', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(4141, 25, 'KSPrice', '考核单价', '考核单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4142, 'AnlyList', '项目收付计划(按项目)', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4142);
DELETE FROM GridDisp WHERE GridType = 4142;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4142, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4142, 3, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 4, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 5, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 6, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 7, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 8, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 9, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 10, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 11, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 12, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 13, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 14, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 15, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 16, 'SumJDWSF', '进度未收付', '进度未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 17, 'SumGD1', '结余1', '结余1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 18, 'SumGD2', '结余2', '结余2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 19, 'SumGD3', '结余3', '结余3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 20, 'SumGD4', '结余4', '结余4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 21, 'SumGD5', '结余5', '结余5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 22, 'GCJZMJ', '建筑面积', '建筑面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 23, 'GCJRMJ', '采暖面积', '采暖面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 24, 'GCKGJZMJ', '开工建筑面积', '开工建筑面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 25, 'GCKGJRMJ', '开工采暖面积', '开工采暖面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 26, 'DFPrice', '单方造价', '单方造价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 27, 'KSDBL', '开工比例', '开工比例', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(4142, 28, 'KSPrice', '考核单价', '考核单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4143, 'AnlyList', '项目单方造价', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4143);
DELETE FROM GridDisp WHERE GridType = 4143;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4143, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4143, 3, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 4, 'GCJZMJ', '建筑面积', '建筑面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 5, 'GCJRMJ', '采暖面积', '采暖面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 6, 'GCKGJZMJ', '开工建筑面积', '开工建筑面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 7, 'GCKGJRMJ', '开工采暖面积', '开工采暖面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 8, 'DFPrice', '单方造价', '单方造价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 9, 'KSDBL', '开工比例', '开工比例', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 10, 'KSPrice', '考核单价', '考核单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 11, 'Price1', '类别1单方', '类别1单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 12, 'Price2', '类别2单方', '类别2单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 13, 'Price3', '类别3单方', '类别3单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 14, 'Price4', '类别4单方', '类别4单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 15, 'Price5', '类别5单方', '类别5单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 16, 'Price6', '类别6单方', '类别6单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 17, 'Price7', '类别7单方', '类别7单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 18, 'Price8', '类别8单方', '类别8单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 19, 'Price9', '类别9单方', '类别9单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 20, 'Price10', '类别10单方', '类别10单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 21, 'Price11', '类别11单方', '类别11单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4143, 22, 'Price12', '类别12单方', '类别12单方', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4144, 'AnlyList', '项目收付计划(按单位)', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4144);
DELETE FROM GridDisp WHERE GridType = 4144;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4144, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4144, 3, 'Vender', '对方单位', '对方单位', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 4, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 5, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 6, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 7, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 8, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 9, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 10, 'YSFM1', '付款计划1', '付款计划1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 11, 'YSFM2', '付款计划2', '付款计划2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 12, 'YSFM3', '付款计划3', '付款计划3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 13, 'YSFM4', '付款计划4', '付款计划4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 14, 'YSFM5', '付款计划5', '付款计划5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 15, 'YSFM6', '付款计划6', '付款计划6', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 16, 'YSFM7', '付款计划7', '付款计划7', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 17, 'YSFM8', '付款计划8', '付款计划8', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 18, 'YSFM9', '付款计划9', '付款计划9', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 19, 'YSFM10', '付款计划10', '付款计划10', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 20, 'YSFM11', '付款计划11', '付款计划11', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 21, 'YSFM12', '付款计划12', '付款计划12', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 22, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 23, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 24, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 25, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 26, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 27, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4144, 28, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4145, 'AnlyList', '项目收付明细(按类别单位)', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4145);
DELETE FROM GridDisp WHERE GridType = 4145;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4145, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4145, 3, 'GCLBCode', '类别编码', '类别编码', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 4, 'GCLB', '工程类别', '工程类别', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 5, 'Vender', '对方单位', '对方单位', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 6, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 7, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 8, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 9, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 10, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 11, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 12, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 13, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 14, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 15, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 16, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 17, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 18, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 19, 'SumJDWSF', '进度未收付', '进度未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 20, 'SumGD1', '结余1', '结余1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 21, 'SumGD2', '结余2', '结余2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 22, 'SumGD3', '结余3', '结余3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 23, 'SumGD4', '结余4', '结余4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 24, 'SumGD5', '结余5', '结余5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 25, 'GCJZMJ', '建筑面积', '建筑面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 26, 'GCJRMJ', '采暖面积', '采暖面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 27, 'GCKGJZMJ', '开工建筑面积', '开工建筑面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 28, 'GCKGJRMJ', '开工采暖面积', '开工采暖面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 29, 'DFPrice', '单方造价', '单方造价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 30, 'KSDBL', '开工比例', '开工比例', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(4145, 31, 'KSPrice', '考核单价', '考核单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4146, 'AnlyList', '项目收付汇总', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4146);
DELETE FROM GridDisp WHERE GridType = 4146;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(4146, 1, 'OrderNO', '序号', '序号', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 2, 'XMName', '项目', '项目', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(4146, 3, 'TotalPrice', '合同金额', '合同金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 4, 'AuthMoney', '审定金额', '审定金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 5, 'AuthDiffMoney', '审减金额', '审减金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 6, 'SumYSFMoney', '已收付', '已收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 7, 'SumWSFMoney', '未收付', '未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 8, 'SumCont', '累计完成', '累计完成', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 9, 'SumYSFM', '计划合计', '计划合计', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 10, 'SumWSFMJ', '计划外未收付', '计划外未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 11, 'YSFD1', '上旬计划', '上旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 12, 'YSFD2', '中旬计划', '中旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 13, 'YSFD3', '下旬计划', '下旬计划', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 14, 'CurSFKMoney', '本月收付', '本月收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 15, 'CurQDMoney', '本月签订', '本月签订', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 16, 'SumJDWSF', '进度未收付', '进度未收付', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 17, 'SumGD1', '结余1', '结余1', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 18, 'SumGD2', '结余2', '结余2', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 19, 'SumGD3', '结余3', '结余3', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 20, 'SumGD4', '结余4', '结余4', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 21, 'SumGD5', '结余5', '结余5', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 22, 'GCJZMJ', '建筑面积', '建筑面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 23, 'GCJRMJ', '采暖面积', '采暖面积', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 24, 'GCKGJZMJ', '开工建筑面积', '开工建筑面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 25, 'GCKGJRMJ', '开工采暖面积', '开工采暖面积', 1300, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 26, 'DFPrice', '单方造价', '单方造价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 27, 'KSDBL', '开工比例', '开工比例', 1000, 5, 7, '0.00%', 0, 0, '', 0, 'tpRead', 0, 0),
(4146, 28, 'KSPrice', '考核单价', '考核单价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- The two groups; their reports follow in the order the editions' users look for them.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (6120, 0, '6120', '设备报表', 21, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (4139, 0, '4139', '合同报表', 22, 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (6122, 6120, '6122', '设备统计', 1, 0, 0, 0, '', 0, 'BillDate', 1, 6122, '设备统计', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (5117, 6120, '5117', '固定资产登记分析', 2, 0, 0, 0, '', 0, 'BillDate', 1, 5117, '固定资产登记分析', '', '', 0, 1, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (6097, 6120, '6097', '库存物资登记分析', 3, 0, 0, 0, '', 0, 'BillDate', 1, 6097, '库存物资登记分析', '', '', 0, 1, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4140, 4139, '4140', '合同收付计划(按合同)', 1, 0, 0, 0, '', 0, 'BillDate', 1, 4140, '合同收付计划(按合同)', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4141, 4139, '4141', '项目收付计划(按类别单位)', 2, 0, 0, 0, '', 0, 'BillDate', 1, 4141, '项目收付计划(按类别单位)', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4142, 4139, '4142', '项目收付计划(按项目)', 3, 0, 0, 0, '', 0, 'BillDate', 1, 4142, '项目收付计划(按项目)', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4143, 4139, '4143', '项目单方造价', 4, 0, 0, 0, '', 0, 'BillDate', 1, 4143, '项目单方造价', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4144, 4139, '4144', '项目收付计划(按单位)', 5, 0, 0, 0, '', 0, 'BillDate', 1, 4144, '项目收付计划(按单位)', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4145, 4139, '4145', '项目收付明细(按类别单位)', 6, 0, 0, 0, '', 0, 'BillDate', 1, 4145, '项目收付明细(按类别单位)', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (4146, 4139, '4146', '项目收付汇总', 7, 0, 0, 0, '', 0, 'BillDate', 1, 4146, '项目收付汇总', '', '', 0, 0, 1);

UPDATE SoftParm SET RptStrIndex = '6120,4139,' || RptStrIndex WHERE SoftID IN (89, 95);

-- The plan group of commands 1203 and 1204: the maintenance and inspection plans that need doing
-- (past their day, due today or tomorrow, or past their running hours), each also a reminder.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 6032, 'AnlyList', '保养计划', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 6032);
DELETE FROM GridDisp WHERE GridType = 6032;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6032, 1, 'JHStateName', '计划状态', '计划状态', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 2, 'EquipCode', '设备编号', '设备编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 3, 'EquipName', '设备名称', '设备名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 4, 'XHType', '型号', '型号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 5, 'DepartMent', '部门', '部门', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(6032, 6, 'Code', '计划编号', '计划编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 7, 'Name', '计划名称', '计划名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 8, 'Period', '周期', '周期', 700, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 9, 'PeriodUnit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 10, 'DateL', '上次日期', '上次日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
(6032, 11, 'DateN', '下次日期', '下次日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 1, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 6036, 'AnlyList', '检验计划', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 6036);
DELETE FROM GridDisp WHERE GridType = 6036;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6036, 1, 'JHStateName', '计划状态', '计划状态', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 2, 'EquipCode', '设备编号', '设备编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 3, 'EquipName', '设备名称', '设备名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 4, 'XHType', '型号', '型号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 5, 'DepartMent', '部门', '部门', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(6036, 6, 'Code', '计划编号', '计划编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 7, 'Name', '计划名称', '计划名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 8, 'Period', '周期', '周期', 700, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 9, 'PeriodUnit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 10, 'DateL', '上次日期', '上次日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
(6036, 11, 'DateN', '下次日期', '下次日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 1, '', 0, 'tpRead', 0, 0);

INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip) VALUES (38, 0, '38', '设备计划', 23, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (6032, 38, '6032', '保养计划', 1, 0, 1, 0, 'select P.ID, P.ObjID, E.Code AS EquipCode, E.Name AS EquipName, E.XHType, E.DepartMent, P.Code, P.Name, P.Period, P.PeriodUnit, P.DateL, P.DateN, P.JHState, CASE P.JHState WHEN 0 THEN ''结束'' WHEN 1 THEN ''有效'' WHEN 2 THEN ''已过期计划'' WHEN 3 THEN ''今日计划'' WHEN 4 THEN ''明日计划'' WHEN 5 THEN ''30日内计划'' WHEN 6 THEN ''更长时间计划'' WHEN 7 THEN ''超过运转小时'' ELSE '''' END AS JHStateName from Equip_WXJH P inner join EquipMent E on E.ID = P.ObjID where P.JHState in (2,3,4,7)', -1, 'DateN', 0, 6032, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (6036, 38, '6036', '检验计划', 2, 0, 1, 0, 'select P.ID, P.ObjID, E.Code AS EquipCode, E.Name AS EquipName, E.XHType, E.DepartMent, P.Code, P.Name, P.Period, P.PeriodUnit, P.DateL, P.DateN, P.JHState, CASE P.JHState WHEN 0 THEN ''结束'' WHEN 1 THEN ''有效'' WHEN 2 THEN ''已过期计划'' WHEN 3 THEN ''今日计划'' WHEN 4 THEN ''明日计划'' WHEN 5 THEN ''30日内计划'' WHEN 6 THEN ''更长时间计划'' WHEN 7 THEN ''超过运转小时'' ELSE '''' END AS JHStateName from Equip_JYJH P inner join EquipMent E on E.ID = P.ObjID where P.JHState in (2,3,4,7)', -1, 'DateN', 0, 6036, '', '', '', 0, 0, 1);

-- The good-days report of the equipment group: the statistics of each asset in the chosen month.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 6065, 'AnlyList', '完好利用天数', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 6065);
DELETE FROM GridDisp WHERE GridType = 6065;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(6065, 1, 'Code', '设备编号', '设备编号', 1000, 8, 1, '', 0, 3, '', 0, 'tpRead', 0, 0),
(6065, 2, 'Name', '设备名称', '设备名称', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 3, 'XHType', '型号', '型号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 4, 'DepartMent', '部门', '部门', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(6065, 5, 'TJYear', '年', '年', 600, 5, 7, '0', 0, 1, '', 0, 'tpRead', 0, 0),
(6065, 6, 'TJMonth', '月', '月', 500, 5, 7, '0', 0, 2, '', 0, 'tpRead', 0, 0),
(6065, 7, 'ZDDays', '制度天数', '制度天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 8, 'WHDays', '完好天数', '完好天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 9, 'LYDays', '利用天数', '利用天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(6065, 10, 'WXDays', '维修天数', '维修天数', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (6065, 6120, '6065', '完好利用天数', 4, 0, 0, 0, 'select T.ID, E.Code, E.Name, E.XHType, E.DepartMent, T.TJYear, T.TJMonth, T.ZDDays, T.WHDays, T.LYDays, T.WXDays from Equip_TJD T inner join EquipMent E on E.ID = T.ObjID', 1, 'TJDate', 0, 6065, '', '', '', 0, 0, 1);
