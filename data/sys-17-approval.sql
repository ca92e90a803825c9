-- The approval windows: the flows with their steps (record type 8164), the to-do lists of
-- approvals (record type 4213), member payments and purchase requests sent through a flow, the
-- bill window's side grid of review opinions and approval steps, and the reminder of what waits
-- for the signed-in user. Conventions are in data/README.md. This file is never edited once landed.

-- Flows: one row per flow, its steps as detail rows (ObjID = the flow) edited in the flow's form.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (8164, 'OA_FlowList', '审批流程', 300, 1, 0, 0),
    (8166, 'OA_FlowStep', '流程步骤', 300, 1, 0, 0),
    (4213, 'OA_FlowAuthList', '审批事项', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8164, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8164, 2, 'Code', '流程编号', '流程编号', 1100, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (8164, 3, 'Name', '流程名称', '流程名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (8164, 4, 'DBID', '审批对象', '审批对象', 900, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8164, 5, 'UserListPerm', '可发起人', '可发起人', 2400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (8164, 6, 'StepS', '排序', '排序', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8166, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8166, 2, 'StepNo', '步骤', '步骤', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (8166, 3, 'Name', '步骤名称', '步骤名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (8166, 4, 'AuthManList', '审核人', '审核人', 2800, 8, 1, '', 0, 0, '', 0, 'tpButtonEdit', 0, 0),
    (4213, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4213, 2, 'OrderCaption', '审批类别', '审批类别', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4213, 3, 'Code', '编号', '编号', 1300, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (4213, 4, 'Name', '名称', '名称', 1800, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4213, 5, 'BillMan', '申请人', '申请人', 900, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4213, 6, 'BillDate', '申请日期', '申请日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 7, 'AuthStepNo', '当前步骤', '当前步骤', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 8, 'AuthStepName', '步骤名称', '步骤名称', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 9, 'AuthStatus', '审批状态', '审批状态', 1100, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (4213, 10, 'AuthResult', '审核结果', '审核结果', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 11, 'AuthMan', '办理人', '办理人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 12, 'AuthTime', '办理时间', '办理时间', 1600, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 13, 'NextAuthMan', '待办理人', '待办理人', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 14, 'FlowSDate', '流程开始', '流程开始', 1600, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 15, 'FlowEDate', '流程结束', '流程结束', 1600, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
    (4213, 16, 'FLowID', '流程', '流程', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4213, 17, 'DBID', '对象', '对象', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4213, 18, 'ObjID', '记录', '记录', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TGField, RelField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES
    (8164, 0, 0, 8164, 8166, '审批流程', '审批流程', 'OA_FlowList', '', '', 'OA_FlowStep', 'OA_FlowStep', '', 'ObjID', 1711, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60),
    (4213, 0, 0, 4213, 0, '审批事项', '审批事项', 'OA_FlowAuthList', '', '', '', '', '', '', 0, '2503', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (816401, 8164, 8164, 'Code', '流程编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '流程编号'),
    (816402, 8164, 8164, 'Name', '流程名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '流程名称'),
    (816403, 8164, 8164, 'DBID', '审批对象', 'DBID', 0, 2, 2, 1, 1, 0, 3, 0, 0, 1, 0, '审批对象'),
    (816404, 8164, 8164, 'StepS', '排序', 'StepS', 0, 2, 4, 1, 1, 0, 3, 0, 0, 0, 0, '排序'),
    (816405, 8164, 8164, 'UserListPerm', '可发起人', 'UserListPerm', 0, 3, 2, 1, 3, 1, 8, 0, 0, 0, 0, '可发起人');

-- Member payments wait for their approval before they count (the member list's payment page
-- opens them); purchase requests are filed under object type 9.
UPDATE DBTblList SET NeedAuth = 1 WHERE ID = 3002;
UPDATE OrderList SET GridType = 9 WHERE ID = 9;

-- The approval history shows the step and the opinion the step recorded.
UPDATE GridDisp SET Key = 'AuthNote' WHERE GridType = 95 AND Key = 'AuthCont';
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (95, 7, 'StepName', '步骤名称', '步骤名称', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (92, 6, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (92, 7, 'AuthDate', '评审时间', '评审时间', 1800, 7, 1, 'yyyy-MM-dd hh:mm:ss', 0, 0, '', 0, 'tpRead', 0, 0);

-- What waits for the signed-in user.
INSERT INTO SysInitInfo (ID, TypeID, IsTip, Caption, SqlQuery, TipDays, wParam, MsgID, TableName)
VALUES (17, 14, 1, '待我审批',
    'Select Count(*) From OA_FlowAuthList Where AuthStatus=''等待办理'' And ParentID=0 And LOWER('','' || NextAuthMan) Like ''%,'' || LOWER([me]) || '',%''',
    0, '', 1431, 'OA_FlowAuthList');
