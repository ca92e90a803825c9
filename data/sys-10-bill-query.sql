-- The bill query window: the list layouts of the bill kinds, the source-bill picker lists, the
-- attachment lists and the project audit list.
-- Conventions are in data/README.md. This file is never edited once landed.
-- Grid kinds 810000 (every bill kind), 810031 (purchase receipts, with the payables columns) and
-- 810041 (sales issues, with the receivables columns); 204 and 319 the source-bill pickers; 516
-- and 517 the attachments of orders and of other bills; 4089 the project audit list. Columns
-- the tables do not have (outstanding amount, tick, amount to settle now) are DBNotExist 1 and
-- hidden until the receivables or payables view shows them.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (810000, 'JXC_IOCK', '单据查询', 300, 1, 0, 0),
    (810031, 'JXC_IOCK', '应付管理', 300, 1, 0, 0),
    (810041, 'JXC_IOCK', '应收管理', 300, 1, 0, 0),
    (204, 'v_cjStock', '采购相关订单', 300, 1, 0, 0),
    (319, 'v_cjSale', '销售相关订单', 300, 1, 0, 0),
    (516, 'JXC_OrderFJ', '订单附件', 300, 1, 0, 0),
    (517, 'JXC_IOCKFJ', '单据附件', 300, 1, 0, 0),
    (4089, 'HT_Auth', '项目审核', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (810000, 1, 'Code', '单号', '单号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 2, 'BillDate', '日期', '日期', 1700, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 3, 'OrderCaption', '单据类型', '单据类型', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 4, 'CustomerCode', '客户编号', '客户编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 5, 'Customer', '客户', '客户', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 6, 'Vender', '供应商', '供应商', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 7, 'TotalPrice', '金额', '金额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 8, 'CheckFlag', '审核', '审核', 600, 2, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 9, 'BillMan', '制单员', '制单员', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 10, 'AuthMan', '审核人', '审核人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 11, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810000, 12, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (810031, 1, 'Code', '单号', '单号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 2, 'BillDate', '日期', '日期', 1700, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 3, 'OrderCaption', '单据类型', '单据类型', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 4, 'CustomerCode', '供应商编号', '供应商编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 5, 'Vender', '供应商', '供应商', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 6, 'InCK', '仓库', '仓库', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 7, 'TotalPrice', '金额', '金额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 8, 'YSFMoney', '已付款', '已付款', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 9, 'YTMoney', '已退货', '已退货', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 10, 'YUSFK', '预付款', '预付款', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 11, 'WSFMoney', '未收付金额', '未收付金额', 1200, 5, 7, '0.00', 1, 0, '', 0, 'tpRead', 1, 0),
    (810031, 12, 'SFKFlag', '收付款', '收付款', 800, 11, 4, '', 1, 0, '', 0, 'tpCheck', 1, 0),
    (810031, 13, 'BCSFMoney', '本次收付款金额', '本次收付款金额', 1500, 5, 7, '0.00', 1, 0, '', 0, 'tpEdit', 1, 0),
    (810031, 14, 'CheckFlag', '审核', '审核', 600, 2, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 15, 'BillMan', '制单员', '制单员', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 16, 'AuthMan', '审核人', '审核人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 17, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810031, 18, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (810041, 1, 'Code', '单号', '单号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 2, 'BillDate', '日期', '日期', 1700, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 3, 'OrderCaption', '单据类型', '单据类型', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 4, 'CustomerCode', '客户编号', '客户编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 5, 'Customer', '客户', '客户', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 6, 'OutCK', '仓库', '仓库', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 7, 'TotalPrice', '金额', '金额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 8, 'YSFMoney', '已收款', '已收款', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 9, 'YTMoney', '已退货', '已退货', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 10, 'YUSFK', '预收款', '预收款', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 11, 'WSFMoney', '未收付金额', '未收付金额', 1200, 5, 7, '0.00', 1, 0, '', 0, 'tpRead', 1, 0),
    (810041, 12, 'SFKFlag', '收付款', '收付款', 800, 11, 4, '', 1, 0, '', 0, 'tpCheck', 1, 0),
    (810041, 13, 'BCSFMoney', '本次收付款金额', '本次收付款金额', 1500, 5, 7, '0.00', 1, 0, '', 0, 'tpEdit', 1, 0),
    (810041, 14, 'CheckFlag', '审核', '审核', 600, 2, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 15, 'BillMan', '制单员', '制单员', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 16, 'AuthMan', '审核人', '审核人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 17, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (810041, 18, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (204, 1, 'BillCode', '单号', '单号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 2, 'BillDate', '日期', '日期', 1700, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 3, 'Vender', '供应商', '供应商', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 4, 'CLCode', '商品编码', '商品编码', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 5, 'CLName', '商品名称', '商品名称', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 6, 'XHType', '规格型号', '规格型号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 7, 'Unit', '单位', '单位', 600, 8, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 8, 'Amount', '数量', '数量', 900, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 9, 'Price', '单价', '单价', 900, 0, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 10, 'SumP', '金额', '金额', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (204, 11, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (319, 1, 'BillCode', '单号', '单号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 2, 'BillDate', '日期', '日期', 1700, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 3, 'Customer', '客户', '客户', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 4, 'CLCode', '商品编码', '商品编码', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 5, 'CLName', '商品名称', '商品名称', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 6, 'XHType', '规格型号', '规格型号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 7, 'Unit', '单位', '单位', 600, 8, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 8, 'Amount', '数量', '数量', 900, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 9, 'Price', '单价', '单价', 900, 0, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 10, 'SumP', '金额', '金额', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (319, 11, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (516, 1, 'FileName', '文件名', '文件名', 2200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (516, 2, 'FileExt', '类型', '类型', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (516, 3, 'FileLength', '大小', '大小', 900, 2, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (516, 4, 'FileDate', '日期', '日期', 1300, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (516, 5, 'Remark', '备注', '备注', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (516, 6, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (517, 1, 'FileName', '文件名', '文件名', 2200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (517, 2, 'FileExt', '类型', '类型', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (517, 3, 'FileLength', '大小', '大小', 900, 2, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (517, 4, 'FileDate', '日期', '日期', 1300, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (517, 5, 'Remark', '备注', '备注', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (517, 6, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4089, 1, 'OrderCaption', '文档', '文档', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 2, 'NeedAuth', '需审核', '需审核', 700, 2, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 3, 'AuthRequire', '审核要求', '审核要求', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 4, 'BillCode', '单号', '单号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 5, 'Cont', '内容', '内容', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 6, 'AuthResult', '审核结果', '审核结果', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 7, 'AuthMan', '审核人', '审核人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 8, 'AuthDate', '审核日期', '审核日期', 1300, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 9, 'BillMan', '制单员', '制单员', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 10, 'FileName', '文件', '文件', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4089, 11, 'TableName', '表名', '表名', 0, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4089, 12, 'OrderID', '单据ID', '单据ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4089, 13, 'ID', 'ID', 'ID', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);

UPDATE OrderList SET GridType = 810000 WHERE SoftID = 14;
UPDATE OrderList SET GridType = 810031 WHERE ID IN (31, 33, 35, 36);
UPDATE OrderList SET GridType = 810041 WHERE ID IN (41, 42, 43, 44, 45);
