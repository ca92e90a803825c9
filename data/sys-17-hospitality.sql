-- The hospitality editions' seat lists and pickers: the hotel rooms (command 1250, editions 21 and
-- 24), the dining tables (1251, edition 22), the KTV rooms (1252), the hand tags (1253) and the
-- technicians (1254, edition 24), each a list grouped by its seat type (ObjID) with a record
-- dialog; the technician picker 262 and the KTV room picker 264 of the bill lines; and the
-- workbench pages that show them: 客房管理 (121), 餐桌管理 (122) and 娱乐管理 (124).
-- Conventions are in data/README.md. This file is never edited once landed.

-- 客房资料: command 1250.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4160, 'Hotel', '客房资料', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4160, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4160, 2, 'Code', '房间编号', '房间编号', 900, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4160, 3, 'Name', '房间名称', '房间名称', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4160, 4, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4160, 5, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 6, 'PriceDay', '全天价', '全天价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 7, 'PriceHalf', '半天价', '半天价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 8, 'PriceHour', '钟点价', '钟点价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 9, 'PriceYJ', '押金', '押金', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 10, 'AmountBed', '床位数', '床位数', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 11, 'CanHourJF', '可钟点', '可钟点', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 12, 'RoomTel', '房间电话', '房间电话', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4160, 13, 'Address', '所在区域', '所在区域', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4160, 14, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4160, 0, 0, 4160, '客房资料', '客房资料', 'Hotel', 'Hotel_Group', '', 'ObjID', 1250, '', '', '', 0, '', '', '', 8, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(416001, 4160, 4160, 'Code', '房间编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '房间编号'),
(416002, 4160, 4160, 'Name', '房间名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '房间名称'),
(416003, 4160, 4160, 'GroupName', '类型', 'GroupName', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '类型'),
(416004, 4160, 4160, 'State', '状态', 'State', 0, 2, 4, 1, 1, 0, 3, 0, 1, 0, 0, '状态'),
(416005, 4160, 4160, 'PriceDay', '全天价', 'PriceDay', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '全天价'),
(416006, 4160, 4160, 'PriceHalf', '半天价', 'PriceHalf', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '半天价'),
(416007, 4160, 4160, 'PriceHour', '钟点价', 'PriceHour', 0, 4, 2, 1, 1, 0, 5, 0, 0, 0, 0, '钟点价'),
(416008, 4160, 4160, 'PriceYJ', '押金', 'PriceYJ', 0, 4, 4, 1, 1, 0, 5, 0, 0, 0, 0, '押金'),
(416009, 4160, 4160, 'AmountBed', '床位数', 'AmountBed', 0, 5, 2, 1, 1, 0, 3, 0, 0, 0, 0, '床位数'),
(416010, 4160, 4160, 'CanHourJF', '可钟点', 'CanHourJF', 0, 5, 4, 1, 1, 0, 3, 0, 0, 0, 0, '可钟点'),
(416011, 4160, 4160, 'RoomTel', '房间电话', 'RoomTel', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '房间电话'),
(416012, 4160, 4160, 'Address', '所在区域', 'Address', 0, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '所在区域'),
(416013, 4160, 4160, 'Remark', '备注', 'Remark', 0, 7, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4210, 4160, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4215, 4160, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);

-- 餐桌资料: command 1251.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4161, 'CY_Table', '餐桌资料', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4161, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4161, 2, 'Code', '餐桌编号', '餐桌编号', 900, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4161, 3, 'Name', '餐桌名称', '餐桌名称', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4161, 4, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4161, 5, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4161, 6, 'MinConsume', '最低消费', '最低消费', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4161, 7, 'MaxMans', '可坐人数', '可坐人数', 900, 5, 7, '0', 0, 0, '', 0, 'tpRead', 0, 0),
    (4161, 8, 'Address', '所在区域', '所在区域', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4161, 9, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4161, 0, 0, 4161, '餐桌资料', '餐桌资料', 'CY_Table', 'CY_Group', '', 'ObjID', 1251, '', '', '', 0, '', '', '', 5, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(416101, 4161, 4161, 'Code', '餐桌编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '餐桌编号'),
(416102, 4161, 4161, 'Name', '餐桌名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '餐桌名称'),
(416103, 4161, 4161, 'GroupName', '类型', 'GroupName', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '类型'),
(416104, 4161, 4161, 'State', '状态', 'State', 0, 2, 4, 1, 1, 0, 3, 0, 1, 0, 0, '状态'),
(416105, 4161, 4161, 'MinConsume', '最低消费', 'MinConsume', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '最低消费'),
(416106, 4161, 4161, 'MaxMans', '可坐人数', 'MaxMans', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '可坐人数'),
(416107, 4161, 4161, 'Address', '所在区域', 'Address', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所在区域'),
(416108, 4161, 4161, 'Remark', '备注', 'Remark', 0, 5, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4211, 4161, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4216, 4161, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);

-- 包厢资料: command 1252.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4162, 'YL_Hotel', '包厢资料', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4162, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4162, 2, 'Code', '包厢编号', '包厢编号', 900, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4162, 3, 'Name', '包厢名称', '包厢名称', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4162, 4, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4162, 5, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4162, 6, 'PriceHour', '每小时价', '每小时价', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4162, 7, 'MinConsume', '最低消费', '最低消费', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4162, 8, 'MaxMans', '可容人数', '可容人数', 900, 5, 7, '0', 0, 0, '', 0, 'tpRead', 0, 0),
    (4162, 9, 'RoomTel', '包厢电话', '包厢电话', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4162, 10, 'Address', '所在区域', '所在区域', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4162, 11, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4162, 0, 0, 4162, '包厢资料', '包厢资料', 'YL_Hotel', 'YL_SPGroup', '', 'ObjID', 1252, '', '', '', 0, '', '', '', 6, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(416201, 4162, 4162, 'Code', '包厢编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '包厢编号'),
(416202, 4162, 4162, 'Name', '包厢名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '包厢名称'),
(416203, 4162, 4162, 'GroupName', '类型', 'GroupName', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '类型'),
(416204, 4162, 4162, 'State', '状态', 'State', 0, 2, 4, 1, 1, 0, 3, 0, 1, 0, 0, '状态'),
(416205, 4162, 4162, 'PriceHour', '每小时价', 'PriceHour', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '每小时价'),
(416206, 4162, 4162, 'MinConsume', '最低消费', 'MinConsume', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '最低消费'),
(416207, 4162, 4162, 'MaxMans', '可容人数', 'MaxMans', 0, 4, 2, 1, 1, 0, 5, 0, 0, 0, 0, '可容人数'),
(416208, 4162, 4162, 'RoomTel', '包厢电话', 'RoomTel', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '包厢电话'),
(416209, 4162, 4162, 'Address', '所在区域', 'Address', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所在区域'),
(416210, 4162, 4162, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4212, 4162, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4217, 4162, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);

-- 手牌资料: command 1253.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4163, 'YL_SP', '手牌资料', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4163, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4163, 2, 'Code', '手牌编号', '手牌编号', 900, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4163, 3, 'Name', '手牌名称', '手牌名称', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4163, 4, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4163, 5, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4163, 6, 'PriceHour', '每小时价', '每小时价', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4163, 7, 'MinConsume', '最低消费', '最低消费', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4163, 8, 'Address', '所在区域', '所在区域', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4163, 9, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4163, 0, 0, 4163, '手牌资料', '手牌资料', 'YL_SP', 'YL_SPGroup', '', 'ObjID', 1253, '', '', '', 0, '', '', '', 5, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(416301, 4163, 4163, 'Code', '手牌编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '手牌编号'),
(416302, 4163, 4163, 'Name', '手牌名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '手牌名称'),
(416303, 4163, 4163, 'GroupName', '类型', 'GroupName', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '类型'),
(416304, 4163, 4163, 'State', '状态', 'State', 0, 2, 4, 1, 1, 0, 3, 0, 1, 0, 0, '状态'),
(416305, 4163, 4163, 'PriceHour', '每小时价', 'PriceHour', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '每小时价'),
(416306, 4163, 4163, 'MinConsume', '最低消费', 'MinConsume', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '最低消费'),
(416307, 4163, 4163, 'Address', '所在区域', 'Address', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所在区域'),
(416308, 4163, 4163, 'Remark', '备注', 'Remark', 0, 5, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4213, 4163, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4218, 4163, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);

-- 技师资料: command 1254.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4164, 'YL_JS', '技师资料', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4164, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4164, 2, 'OrderNo', '轮次', '轮次', 600, 3, 7, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0),
    (4164, 3, 'Code', '技师编号', '技师编号', 900, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4164, 4, 'Name', '技师姓名', '技师姓名', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4164, 5, 'Sex', '性别', '性别', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4164, 6, 'JSState', '状态', '状态', 600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4164, 7, 'Tel', '电话', '电话', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4164, 8, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4164, 0, 0, 4164, '技师资料', '技师资料', 'YL_JS', '', '', '', 1254, '', '', '', 0, '', '', '', 5, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(416401, 4164, 4164, 'OrderNo', '轮次', 'OrderNo', 0, 1, 2, 1, 1, 0, 3, 0, 0, 0, 0, '轮次'),
(416402, 4164, 4164, 'Code', '技师编号', 'Code', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '技师编号'),
(416403, 4164, 4164, 'Name', '技师姓名', 'Name', 0, 2, 2, 1, 1, 0, 8, 0, 0, 1, 0, '技师姓名'),
(416404, 4164, 4164, 'Sex', '性别', 'Sex', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
(416405, 4164, 4164, 'JSState', '状态', 'JSState', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '状态'),
(416406, 4164, 4164, 'Tel', '电话', 'Tel', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '电话'),
(416407, 4164, 4164, 'Remark', '备注', 'Remark', 0, 4, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4214, 4164, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4219, 4164, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);

-- The pickers of the bill lines: an idle technician (262) and a free KTV room (264).
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (262, 'YL_JS', '选择技师', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (262, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (262, 2, 'OrderNo', '轮次', '轮次', 600, 3, 7, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0),
    (262, 3, 'Code', '技师编号', '技师编号', 900, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (262, 4, 'Name', '技师姓名', '技师姓名', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (262, 5, 'Sex', '性别', '性别', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (262, 6, 'JSState', '状态', '状态', 600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (262, 7, 'Tel', '电话', '电话', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (262, 8, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (264, 'YL_Hotel', '选择包厢', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (264, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (264, 2, 'Code', '包厢编号', '包厢编号', 900, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (264, 3, 'Name', '包厢名称', '包厢名称', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (264, 4, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (264, 5, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (264, 6, 'PriceHour', '每小时价', '每小时价', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (264, 7, 'MinConsume', '最低消费', '最低消费', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (264, 8, 'MaxMans', '可容人数', '可容人数', 900, 5, 7, '0', 0, 0, '', 0, 'tpRead', 0, 0),
    (264, 9, 'RoomTel', '包厢电话', '包厢电话', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (264, 10, 'Address', '所在区域', '所在区域', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (264, 11, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName, ViewName, ParentKey, StrIndex, StrNavIndex) VALUES (262, '选择技师', '选择技师', 262, '', 'YL_JS', '', '', '', '');
INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName, ViewName, ParentKey, StrIndex, StrNavIndex) VALUES (264, '选择包厢', '选择包厢', 264, 'YL_SPGroup', 'YL_Hotel', '', 'ObjID', '', '');

-- Each front-desk edition shows its own page before the shared ones.
UPDATE SoftParm SET StrPageIndex = '121,3,107,108,109' WHERE SoftID = 21;
UPDATE SoftParm SET StrPageIndex = '122,3,107,108,109' WHERE SoftID = 22;
UPDATE SoftParm SET StrPageIndex = '124,3,107,108,109' WHERE SoftID = 24;
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 1, '1250K', '客房资料', 150, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 2, '1244K', '员工资料', 1550, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 1, '1251K', '餐桌资料', 150, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 2, '1244K', '员工资料', 1550, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 1, '1250K', '客房资料', 150, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 2, '1252K', '包厢资料', 1550, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 3, '1253K', '手牌资料', 2950, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 4, '1254K', '技师资料', 4350, 300);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 5, '1244K', '员工资料', 5750, 300);
