-- The rental and equipment editions keep personnel and payroll: their workbench shows the pages
-- 人事管理 (7) and 工资管理 (8). The list of lease positions (grid kind and record type 4150) and
-- the approval record of an equipment bill (record type 6085), whose step follows approval flow 1.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE SoftParm SET StrPageIndex = '3,7,8,107,108,109' WHERE SoftID IN (89, 95);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4150, 'HT_ZWB', '租赁位置', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4150, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4150, 2, 'Code', '位置编码', '位置编码', 1100, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4150, 3, 'Name', '位置名称', '位置名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4150, 4, 'Address', '地址', '地址', 2200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4150, 5, 'Area', '面积', '面积', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4150, 6, 'ZLState', '租赁状态', '租赁状态', 900, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4150, 7, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (4150, 14, 0, 4150, '租赁位置', '租赁位置', 'HT_ZWB', '', '', '', 0, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(415001, 4150, 4150, 'Code', '位置编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '位置编码'),
(415002, 4150, 4150, 'Name', '位置名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '位置名称'),
(415003, 4150, 4150, 'Address', '地址', 'Address', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
(415004, 4150, 4150, 'Area', '面积', 'Area', 0, 2, 4, 1, 1, 0, 5, 0, 0, 0, 0, '面积'),
(415005, 4150, 4150, 'ZLState', '租赁状态', 'ZLState', 0, 3, 2, 1, 1, 0, 8, 0, 1, 0, 0, '租赁状态'),
(415006, 4150, 4150, 'Remark', '备注', 'Remark', 0, 4, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6085, 'EQUIP_DBAUTH', '审批记录', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6085, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6085, 2, 'FlowCurNo', '步骤', '步骤', 600, 3, 7, '', 0, 1, 'Asc', 0, 'tpRead', 0, 0),
    (6085, 3, 'FlowCurStep', '审批步骤', '审批步骤', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6085, 4, 'AuthResult', '审批结果', '审批结果', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6085, 5, 'FlowState', '流程状态', '流程状态', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6085, 6, 'AuthMan', '审批人', '审批人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6085, 7, 'AuthDate', '审批时间', '审批时间', 1600, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6085, 14, 0, 6085, '审批记录', '审批记录', 'EQUIP_DBAUTH', 'Equip_DBM', '', 'ObjID', 0, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(608501, 6085, 6085, 'FlowCurNo', '步骤', 'FlowCurNo', 0, 1, 2, 1, 1, 0, 3, 0, 1, 0, 0, '步骤'),
(608502, 6085, 6085, 'FlowCurStep', '审批步骤', 'FlowCurStep', 1, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '审批步骤'),
(608503, 6085, 6085, 'AuthResult', '审批结果', 'AuthResult', 1, 2, 2, 1, 1, 0, 8, 0, 0, 1, 0, '审批结果'),
(608504, 6085, 6085, 'FlowState', '流程状态', 'FlowState', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '流程状态'),
(608505, 6085, 6085, 'AuthMan', '审批人', 'AuthMan', 0, 3, 2, 1, 1, 0, 8, 0, 1, 0, 0, '审批人'),
(608506, 6085, 6085, 'AuthDate', '审批时间', 'AuthDate', 2, 3, 4, 1, 1, 0, 7, 0, 0, 0, 0, '审批时间');

-- The pages under the lease-position list: the position's fields and its remark.
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (4151, 4150, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (4152, 4150, 0, 2, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0);
