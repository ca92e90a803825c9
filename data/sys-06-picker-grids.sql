-- The layouts of the code pickers (goods 4, dictionary entries 12, suppliers 1001, customers 2013,
-- members 3001, employees 7001) and the query columns of the goods, customer and supplier lists
-- with their record types' layout numbers. A kind some earlier step already defines is left as it is.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 4, 'Pub_CJB', '商品选择', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 4);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 4, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 2, 'Name', '名称', '名称', 2200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 3, 'SName', '简称', '简称', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 4, 'GG', '规格', '规格', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 5, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 6, 'SalePrice', '售价', '售价', 1000, 5, 7, '0.00', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 4, 7, 'CostPrice', '成本价', '成本价', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 4, 8, 'GroupID', '分类', '分类', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 4);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 12, 'Pub_TypeDetail', '字典选择', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 12);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 12, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0
UNION ALL
SELECT 12, 2, 'Name', '名称', '名称', 2500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 12);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 1001, 'Pub_Vender', '供应商', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 1001);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 1001, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 2, 'Name', '名称', '名称', 2500, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 3, 'SName', '简称', '简称', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 4, 'LinkMan', '联系人', '联系人', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 5, 'CorpTel', '电话', '电话', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 6, 'CorpAddress', '地址', '地址', 2500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 1001, 7, 'GroupID', '分组', '分组', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 1001);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 2013, 'Pub_Customer', '客户', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 2013);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 2013, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 2, 'Name', '名称', '名称', 2500, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 3, 'SName', '简称', '简称', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 4, 'LinkMan', '联系人', '联系人', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 5, 'Phone', '电话', '电话', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 6, 'CorpAddress', '地址', '地址', 2500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 2013, 7, 'GroupID', '分组', '分组', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 2013);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 3001, 'Member', '会员', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 3001);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 3001, 1, 'Code', '卡号', '卡号', 1300, 8, 1, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0
UNION ALL
SELECT 3001, 2, 'Name', '姓名', '姓名', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 3001, 3, 'Phone', '电话', '电话', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 3001, 4, 'MemCardType', '卡类型', '卡类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 3001, 5, 'YHAgio', '折扣', '折扣', 800, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 3001);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 7001, 'RS_Employee', '员工', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 7001);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT * FROM (
SELECT 7001, 1, 'Code', '编号', '编号', 1300, 8, 1, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0
UNION ALL
SELECT 7001, 2, 'Name', '姓名', '姓名', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
UNION ALL
SELECT 7001, 3, 'SName', '简称', '简称', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
) AS t WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 7001);

INSERT INTO DBTblList (ID, SoftID, GridType, Name, Caption, tblName, TableGroup, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
SELECT 90004, 0, 4, '商品选择', '商品选择', 'Pub_CJB', 'Pub_CJGroup', 300, 2000, 1000, 100, 60 WHERE NOT EXISTS (SELECT 1 FROM DBTblList WHERE GridType = 4);

INSERT INTO DBTblList (ID, SoftID, GridType, Name, Caption, tblName, TableGroup, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
SELECT 91001, 0, 1001, '供应商', '供应商', 'Pub_Vender', 'Pub_VenGroup', 300, 2000, 1000, 100, 60 WHERE NOT EXISTS (SELECT 1 FROM DBTblList WHERE GridType = 1001);

INSERT INTO DBTblList (ID, SoftID, GridType, Name, Caption, tblName, TableGroup, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
SELECT 92013, 0, 2013, '客户', '客户', 'Pub_Customer', 'Pub_CusGroup', 300, 2000, 1000, 100, 60 WHERE NOT EXISTS (SELECT 1 FROM DBTblList WHERE GridType = 2013);
