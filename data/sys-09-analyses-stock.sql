-- The built-in stock analyses: the grid layouts of their results (the columns the builders
-- return), and the report definitions of edition 14 that were still missing. Conventions are in
-- data/README.md. This file is never edited once landed.

DELETE FROM GridDisp WHERE GridType IN (65, 71, 72, 73, 74, 75, 76, 175, 181, 182, 183, 184, 185, 186, 405, 413, 415, 420, 423);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 65, 'AnlyList', '商品购销分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 65);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(65, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(65, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(65, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(65, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(65, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(65, 8, 'QCAmount', '进货数量', '进货数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 9, 'QCSumPrice', '进货成本', '进货成本', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 10, 'QMAmount', '销售数量', '销售数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 11, 'QMSumPrice', '销售金额', '销售金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 12, 'BQAmount', '销进数量差', '销进数量差', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 13, 'BQSumPrice', '销进金额差', '销进金额差', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 14, 'BQCusVal1', '销进比', '销进比', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(65, 15, 'BQCusVal2', '差额占销售额', '差额占销售额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 71, 'AnlyList', '库存结构分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 71);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(71, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(71, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(71, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(71, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(71, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(71, 8, 'SumAmount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 9, 'PerAmount', '数量占比%', '数量占比%', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 10, 'SumCessP', '税额', '税额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 11, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(71, 12, 'PerPrice', '金额占比%', '金额占比%', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 72, 'AnlyList', '月度库存分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 72);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(72, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(72, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(72, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 5, 'Amount1', '1月数量', '1月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 6, 'Amount2', '2月数量', '2月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 7, 'Amount3', '3月数量', '3月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 8, 'Amount4', '4月数量', '4月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 9, 'Amount5', '5月数量', '5月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 10, 'Amount6', '6月数量', '6月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 11, 'Amount7', '7月数量', '7月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 12, 'Amount8', '8月数量', '8月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 13, 'Amount9', '9月数量', '9月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 14, 'Amount10', '10月数量', '10月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 15, 'Amount11', '11月数量', '11月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 16, 'Amount12', '12月数量', '12月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 17, 'Sum1', '1月金额', '1月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 18, 'Sum2', '2月金额', '2月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 19, 'Sum3', '3月金额', '3月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 20, 'Sum4', '4月金额', '4月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 21, 'Sum5', '5月金额', '5月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 22, 'Sum6', '6月金额', '6月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 23, 'Sum7', '7月金额', '7月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 24, 'Sum8', '8月金额', '8月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 25, 'Sum9', '9月金额', '9月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 26, 'Sum10', '10月金额', '10月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 27, 'Sum11', '11月金额', '11月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(72, 28, 'Sum12', '12月金额', '12月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 73, 'AnlyList', '库存收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 73);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(73, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(73, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(73, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(73, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(73, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(73, 8, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 9, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 10, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 11, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 12, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 13, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 14, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 15, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(73, 16, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 74, 'AnlyList', '分仓库收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 74);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(74, 1, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(74, 2, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(74, 3, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(74, 4, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 5, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 6, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(74, 7, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(74, 8, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(74, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 10, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 11, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 12, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 13, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 14, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 15, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 16, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(74, 17, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 75, 'AnlyList', '商品分类收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 75);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(75, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(75, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(75, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(75, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(75, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(75, 8, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 9, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 10, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 11, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 12, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 13, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 14, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 15, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(75, 16, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 76, 'AnlyList', '单位合并收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 76);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(76, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(76, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(76, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(76, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(76, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(76, 8, 'SumQCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 9, 'SumQCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 10, 'SumBQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 11, 'SumBQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 12, 'SumBQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 13, 'SumBQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 14, 'SumBQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 15, 'SumQMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(76, 16, 'SumQMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 175, 'AnlyList', '商品购销分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 175);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(175, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(175, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(175, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(175, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(175, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(175, 8, 'QCAmount', '进货数量', '进货数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 9, 'QCSumPrice', '进货成本', '进货成本', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 10, 'QMAmount', '销售数量', '销售数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 11, 'QMSumPrice', '销售金额', '销售金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 12, 'BQAmount', '销进数量差', '销进数量差', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 13, 'BQSumPrice', '销进金额差', '销进金额差', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 14, 'BQCusVal1', '销进比', '销进比', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(175, 15, 'BQCusVal2', '差额占销售额', '差额占销售额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 181, 'AnlyList', '库存结构分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 181);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(181, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(181, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(181, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(181, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(181, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(181, 8, 'SumAmount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 9, 'PerAmount', '数量占比%', '数量占比%', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 10, 'SumCessP', '税额', '税额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 11, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(181, 12, 'PerPrice', '金额占比%', '金额占比%', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 182, 'AnlyList', '月度库存分析', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 182);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(182, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(182, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(182, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 5, 'Amount1', '1月数量', '1月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 6, 'Amount2', '2月数量', '2月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 7, 'Amount3', '3月数量', '3月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 8, 'Amount4', '4月数量', '4月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 9, 'Amount5', '5月数量', '5月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 10, 'Amount6', '6月数量', '6月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 11, 'Amount7', '7月数量', '7月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 12, 'Amount8', '8月数量', '8月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 13, 'Amount9', '9月数量', '9月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 14, 'Amount10', '10月数量', '10月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 15, 'Amount11', '11月数量', '11月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 16, 'Amount12', '12月数量', '12月数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 17, 'Sum1', '1月金额', '1月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 18, 'Sum2', '2月金额', '2月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 19, 'Sum3', '3月金额', '3月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 20, 'Sum4', '4月金额', '4月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 21, 'Sum5', '5月金额', '5月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 22, 'Sum6', '6月金额', '6月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 23, 'Sum7', '7月金额', '7月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 24, 'Sum8', '8月金额', '8月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 25, 'Sum9', '9月金额', '9月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 26, 'Sum10', '10月金额', '10月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 27, 'Sum11', '11月金额', '11月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(182, 28, 'Sum12', '12月金额', '12月金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 183, 'AnlyList', '库存收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 183);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(183, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(183, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(183, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(183, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(183, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(183, 8, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 9, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 10, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 11, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 12, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 13, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 14, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 15, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(183, 16, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 184, 'AnlyList', '分仓库收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 184);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(184, 1, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(184, 2, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(184, 3, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(184, 4, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 5, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 6, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(184, 7, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(184, 8, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(184, 9, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 10, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 11, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 12, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 13, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 14, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 15, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 16, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(184, 17, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 185, 'AnlyList', '商品分类收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 185);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(185, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(185, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(185, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(185, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(185, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(185, 8, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 9, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 10, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 11, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 12, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 13, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 14, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 15, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(185, 16, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 186, 'AnlyList', '单位合并收发存', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 186);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(186, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(186, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(186, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(186, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(186, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(186, 8, 'SumQCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 9, 'SumQCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 10, 'SumBQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 11, 'SumBQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 12, 'SumBQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 13, 'SumBQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 14, 'SumBQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 15, 'SumQMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(186, 16, 'SumQMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 405, 'AnlyList', '分仓库存明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 405);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(405, 1, 'CKName', '仓库', '仓库', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(405, 2, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 3, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 4, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 5, 'CorpName', '往来单位', '往来单位', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 6, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(405, 7, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(405, 8, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 9, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 10, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(405, 11, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(405, 12, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(405, 13, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 14, 'CostPrice', '成本价', '成本价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 15, 'SumP', '成本金额', '成本金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 16, 'Price', '单价', '单价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 17, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(405, 18, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(405, 19, 'RowKind', '行类', '行类', 600, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 413, 'AnlyList', '库存明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 413);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(413, 1, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 2, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 3, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 4, 'CorpName', '往来单位', '往来单位', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 5, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(413, 6, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(413, 7, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 8, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 9, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(413, 10, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(413, 11, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(413, 12, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 13, 'CostPrice', '成本价', '成本价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 14, 'SumP', '成本金额', '成本金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 15, 'Price', '单价', '单价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 16, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(413, 17, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(413, 18, 'RowKind', '行类', '行类', 600, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 415, 'AnlyList', '商品明细账', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 415);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(415, 1, 'BillDate', '日期', '日期', 1900, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 2, 'OrderCaption', '摘要', '摘要', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 3, 'BillCode', '单据编号', '单据编号', 1700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 4, 'CorpName', '往来单位', '往来单位', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 5, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(415, 6, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(415, 7, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 8, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 9, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(415, 10, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(415, 11, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(415, 12, 'Amount', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 13, 'CostPrice', '成本价', '成本价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 14, 'SumP', '成本金额', '成本金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 15, 'Price', '单价', '单价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 16, 'SumPrice', '金额', '金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(415, 17, 'OrderType', '单据类型', '单据类型', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(415, 18, 'RowKind', '行类', '行类', 600, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 420, 'AnlyList', '商品收发存(含价格)', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 420);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(420, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(420, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(420, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(420, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(420, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
(420, 8, 'QCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 9, 'QCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 10, 'BQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 11, 'BQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 12, 'BQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 13, 'BQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 14, 'BQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 15, 'QMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 16, 'QMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 17, 'CostPrice', '成本价', '成本价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 18, 'SalePrice', '销售价', '销售价', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(420, 19, 'GroupName', '商品类别', '商品类别', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 423, 'AnlyList', '商品类别收发存汇总', 300, 1, 0, 14 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 423);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
(423, 1, 'GroupName', '商品类别', '商品类别', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
(423, 2, 'SumQCAmount', '期初数量', '期初数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 3, 'SumQCSumPrice', '期初金额', '期初金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 4, 'SumBQAmountIn', '入库数量', '入库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 5, 'SumBQSumPriceIn', '入库金额', '入库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 6, 'SumBQAmountOut', '出库数量', '出库数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 7, 'SumBQSumPriceOut', '出库金额', '出库金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 8, 'SumBQAmount', '本期净增', '本期净增', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 9, 'SumQMAmount', '期末数量', '期末数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
(423, 10, 'SumQMSumPrice', '期末金额', '期末金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- The stock ledger with the goods' prices and group, and the ledger per goods group.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (420, 3, '420', '商品收发存(含价格)', 10, 0, 0, 0, '', 0, 'BillDate', 1, 420, '', '', '', 0, 0, 1);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide, IsTip, TipDays, SqlQuery, SqlConType, DateCode, BuildType, GridType, RptFileName, TblName, GroupCode, ChartType, ShowXJ, ShowZJ) VALUES (423, 3, '423', '商品类别收发存汇总', 11, 0, 0, 0, '', 0, 'BillDate', 1, 423, '', '', '', 0, 0, 1);
