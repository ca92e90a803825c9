-- The goods window: further columns of the goods list (kind 4), the property pages' layouts
-- (stock per warehouse 21, price entries 22, stock per batch 93, bill of materials 154) and the
-- input fields of the goods record (record type 4, DBTblList 90004). Field IDs 904001-904099
-- belong to this file. A kind or key some earlier step already defines is left as it is.

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 4 AS GridType, 0 AS OrderNo, 'ID' AS Key, '序号' AS Name, '序号' AS Caption, 600 AS Width, 5 AS DataType, 7 AS Alignment, '' AS Format, 1 AS IsHidden, 0 AS SqlNo, '' AS SortMode, 0 AS SQLFlag, 'tpRead' AS EditType, 0 AS DBNotExist, 0 AS FlagC
UNION ALL
SELECT 4, 9, 'XHType', '型号规格', '型号规格', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 10, 'BarCode', '条码', '条码', 1300, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 11, 'MtlType', '商品类型', '商品类型', 1200, 5, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 12, 'GroupName', '分类名称', '分类名称', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 13, 'BuyPrice', '进价', '进价', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 14, 'Remark', '备注', '备注', 1500, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 15, 'BillDate', '制单日期', '制单日期', 1500, 7, 1, 'yyyy-MM-dd', 0, 0, '', 1, 'tpDate', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp AS d WHERE d.GridType = 4 AND d.Key = t.Key);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 21, 'JXC_CKCJB', '库存信息', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 21);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 22, 'Pub_CJPrice', '价格信息', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 22);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 93, 'JXC_CKCJBPH', '批号信息', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 93);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 154, 'SC_BOM', '物料结构清单', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 154);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 21, 1, 'CKName', '仓库', '仓库', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 21, 2, 'Amount', '库存数量', '库存数量', 1200, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 21, 3, 'UpAmount', '库存上限', '库存上限', 1200, 5, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 21, 4, 'DownAmount', '库存下限', '库存下限', 1200, 5, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 21);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 22, 1, 'ID', '序号', '序号', 600, 5, 7, '', 1, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 22, 2, 'Name', '价格名称', '价格名称', 1500, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 22, 3, 'Unit', '单位', '单位', 800, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 22, 4, 'CostPrice', '成本价', '成本价', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 22, 5, 'SalePrice', '售价', '售价', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 22, 6, 'Price', '含税价', '含税价', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpEdit', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 22);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 93, 1, 'ID', '序号', '序号', 600, 5, 7, '', 1, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 93, 2, 'CKName', '仓库', '仓库', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 93, 3, 'PiHao', '批号', '批号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 93, 4, 'Amount', '库存数量', '库存数量', 1100, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 93, 5, 'BeginDate', '入库日期', '入库日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpDate', 0, 0
UNION ALL
SELECT 93, 6, 'BuildDate', '生产日期', '生产日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpDate', 0, 0
UNION ALL
SELECT 93, 7, 'EndDate', '有效期至', '有效期至', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpDate', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 93);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 154, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 154, 2, 'Name', '名称', '名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 154, 3, 'XHType', '型号规格', '型号规格', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 154, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 154, 5, 'Amount', '数量', '数量', 900, 5, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 154, 6, 'BarCode', '条码', '条码', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0
UNION ALL
SELECT 154, 7, 'Remark', '行级', '行级', 800, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 154);

-- The goods record: two fields a row.
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name)
SELECT * FROM (
SELECT 904001, 90004, 4, 'Code', '编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '编码'
UNION ALL
SELECT 904002, 90004, 4, 'Name', '名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '名称'
UNION ALL
SELECT 904003, 90004, 4, 'SName', '简称', 'SName', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '简称'
UNION ALL
SELECT 904004, 90004, 4, 'BarCode', '条码', 'BarCode', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '条码'
UNION ALL
SELECT 904005, 90004, 4, 'XHType', '型号规格', 'XHType', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '型号规格'
UNION ALL
SELECT 904006, 90004, 4, 'Unit', '单位', 'Unit', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '单位'
UNION ALL
SELECT 904007, 90004, 4, 'CodeEx', '辅助编码', 'CodeEx', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '辅助编码'
UNION ALL
SELECT 904008, 90004, 4, 'PinPai', '品牌', 'PinPai', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '品牌'
UNION ALL
SELECT 904009, 90004, 4, 'Color', '颜色', 'Color', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '颜色'
UNION ALL
SELECT 904010, 90004, 4, 'ProductArea', '产地', 'ProductArea', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '产地'
UNION ALL
SELECT 904011, 90004, 4, 'BuyPrice', '进价', 'BuyPrice', 0, 6, 2, 1, 1, 0, 5, 0, 0, 0, 0, '进价'
UNION ALL
SELECT 904012, 90004, 4, 'CostPrice', '成本价', 'CostPrice', 0, 6, 4, 1, 1, 0, 5, 0, 0, 0, 0, '成本价'
UNION ALL
SELECT 904013, 90004, 4, 'SalePrice', '售价', 'SalePrice', 0, 7, 2, 1, 1, 0, 5, 0, 0, 0, 0, '售价'
UNION ALL
SELECT 904014, 90004, 4, 'Price1', '价格一', 'Price1', 0, 7, 4, 1, 1, 0, 5, 0, 0, 0, 0, '价格一'
UNION ALL
SELECT 904015, 90004, 4, 'Remark', '备注', 'Remark', 0, 8, 2, 1, 2, 0, 8, 0, 0, 0, 0, '备注'
) AS t WHERE NOT EXISTS (SELECT 1 FROM DBTblField WHERE ObjID = 90004);
