-- Record dialog: the print templates a record type offers, the input fields of the record types
-- that the lists of customers, suppliers, members and employees add and edit, and the member
-- records (stored-value payments, card change) opened on a member.
-- Record types: 2601 customer, 2602 supplier, 2603 member, 2607 employee (rows of the list
-- window), 3001 member stored-value payment, 3008 member card change.
-- Field IDs: 926001-926099 customer, 926101-926199 supplier, 926301-926399 member,
-- 926701-926799 employee, 930101-930199 payment, 930801-930899 card change.
-- Template IDs: 9260-9309.

CREATE TABLE DBTblDftRpt (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    FileName VARCHAR(255),
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_DBTblDftRpt_ObjID ON DBTblDftRpt (ObjID);

-- Customers, suppliers and employees get their codes from the numbering; a member's code is the
-- number printed on the card and is typed.
UPDATE DBTblList SET AutoCode = 1, PreCode = 'KH', Format = '0000', RptFileName = '客户资料.tab',
    Rows = 6, Cols = 4 WHERE ID = 2601;
UPDATE DBTblList SET AutoCode = 1, PreCode = 'GYS', Format = '0000', RptFileName = '供应商资料.tab',
    Rows = 5, Cols = 4 WHERE ID = 2602;
UPDATE DBTblList SET AutoCode = 0, PreCode = '', Format = '', RptFileName = '会员资料.tab',
    Rows = 6, Cols = 4 WHERE ID = 2603;
UPDATE DBTblList SET AutoCode = 1, PreCode = 'YG', Format = '0000', RptFileName = '员工资料.tab',
    Rows = 7, Cols = 4 WHERE ID = 2607;

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (3001, 0, 0, 3001, '会员储值', '会员储值', 'Mem_Pay', 'Member', '', 'ObjID', 1704, '', '', '会员储值单.tab', 1, 'CZ', 'JFDate', 'yyyymmdd-0000', 4, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (3008, 0, 0, 3008, '会员卡换卡', '会员卡换卡', 'Member', 'Mem_Group', 'v_Member', 'GroupID', 1704, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9260, 2601, '客户资料.tab', '客户资料', 1);
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9261, 2602, '供应商资料.tab', '供应商资料', 1);
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9263, 2603, '会员资料.tab', '会员资料', 1);
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9267, 2607, '员工资料.tab', '员工资料', 1);
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9301, 3001, '会员储值单.tab', '会员储值单', 1);

-- Style: 0 text box, 1 drop-down list, 2 date, 3 check box. Col 2 is the left column, 4 the right.
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(926001, 2601, 2601, 'Code', '客户编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '客户编码'),
(926002, 2601, 2601, 'Name', '客户名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '客户名称'),
(926003, 2601, 2601, 'GroupID', '所属分组', 'GroupID', 1, 2, 2, 1, 1, 0, 3, 0, 0, 1, 0, '所属分组'),
(926004, 2601, 2601, 'LinkMan', '联系人', 'LinkMan', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '联系人'),
(926005, 2601, 2601, 'Phone', '电话', 'Phone', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '电话'),
(926006, 2601, 2601, 'CorpFax', '传真', 'CorpFax', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '传真'),
(926007, 2601, 2601, 'YHAgio', '优惠折扣', 'YHAgio', 0, 4, 2, 1, 1, 0, 5, 0, 0, 0, 0, '优惠折扣'),
(926008, 2601, 2601, 'HomeAddress', '送货地址', 'HomeAddress', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '送货地址'),
(926009, 2601, 2601, 'CorpAddress', '公司地址', 'CorpAddress', 0, 5, 2, 1, 2, 0, 8, 0, 0, 0, 0, '公司地址');

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(926101, 2602, 2602, 'Code', '供应商编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '供应商编码'),
(926102, 2602, 2602, 'Name', '供应商名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '供应商名称'),
(926103, 2602, 2602, 'GroupID', '所属分组', 'GroupID', 1, 2, 2, 1, 1, 0, 3, 0, 0, 1, 0, '所属分组'),
(926104, 2602, 2602, 'LinkMan', '联系人', 'LinkMan', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '联系人'),
(926105, 2602, 2602, 'HeadShip', '职务', 'HeadShip', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '职务'),
(926106, 2602, 2602, 'CorpTel', '电话', 'CorpTel', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '电话'),
(926107, 2602, 2602, 'CorpFax', '传真', 'CorpFax', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '传真'),
(926108, 2602, 2602, 'HomeAddress', '发货地址', 'HomeAddress', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '发货地址'),
(926109, 2602, 2602, 'CorpAddress', '公司地址', 'CorpAddress', 0, 5, 2, 1, 2, 0, 8, 0, 0, 0, 0, '公司地址');

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(926301, 2603, 2603, 'Code', '会员卡号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '会员卡号'),
(926302, 2603, 2603, 'Name', '会员姓名', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '会员姓名'),
(926303, 2603, 2603, 'GroupID', '会员类别', 'GroupID', 1, 2, 2, 1, 1, 0, 3, 0, 0, 1, 0, '会员类别'),
(926304, 2603, 2603, 'Sex', '性别', 'Sex', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
(926305, 2603, 2603, 'Phone', '电话', 'Phone', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '电话'),
(926306, 2603, 2603, 'IDNumber', '证件号码', 'IDNumber', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
(926307, 2603, 2603, 'Pwd', '卡密码', 'Pwd', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '卡密码'),
(926308, 2603, 2603, 'PwdEx', '确认密码', 'PwdEx', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '确认密码'),
(926309, 2603, 2603, 'HomeAddress', '住址', 'HomeAddress', 0, 5, 2, 1, 2, 0, 8, 0, 0, 0, 0, '住址');

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(926701, 2607, 2607, 'Code', '员工编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '员工编号'),
(926702, 2607, 2607, 'Name', '员工姓名', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '员工姓名'),
(926703, 2607, 2607, 'GroupID', '所属部门', 'GroupID', 1, 2, 2, 1, 1, 0, 3, 0, 0, 1, 0, '所属部门'),
(926704, 2607, 2607, 'Sex', '性别', 'Sex', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
(926705, 2607, 2607, 'HeadShip', '职务', 'HeadShip', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '职务'),
(926706, 2607, 2607, 'ZZState', '在职状态', 'ZZState', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '在职状态'),
(926707, 2607, 2607, 'Tel', '电话', 'Tel', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '电话'),
(926708, 2607, 2607, 'MobileTel', '手机', 'MobileTel', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '手机'),
(926709, 2607, 2607, 'RZDate', '入职日期', 'RZDate', 2, 5, 2, 1, 1, 0, 7, 0, 0, 0, 0, '入职日期'),
(926710, 2607, 2607, 'Birthday', '出生日期', 'Birthday', 2, 5, 4, 1, 1, 0, 7, 0, 0, 0, 0, '出生日期'),
(926711, 2607, 2607, 'Email', '电子邮件', 'Email', 0, 6, 2, 1, 2, 0, 8, 0, 0, 0, 0, '电子邮件');

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(930101, 3001, 3001, 'Code', '储值单号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '储值单号'),
(930102, 3001, 3001, 'ObjName', '会员姓名', 'ObjName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '会员姓名'),
(930103, 3001, 3001, 'JFDate', '储值日期', 'JFDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '储值日期'),
(930104, 3001, 3001, 'JFValue', '储值金额', 'JFValue', 0, 2, 4, 1, 1, 0, 5, 0, 0, 1, 0, '储值金额'),
(930105, 3001, 3001, 'JF', '赠送积分', 'JF', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '赠送积分'),
(930106, 3001, 3001, 'Remark', '备注', 'Remark', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '备注');

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(930801, 3008, 3008, 'Code', '新卡号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '新卡号'),
(930802, 3008, 3008, 'Name', '会员姓名', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '会员姓名'),
(930803, 3008, 3008, 'Pwd', '新卡密码', 'Pwd', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '新卡密码'),
(930804, 3008, 3008, 'PwdEx', '确认密码', 'PwdEx', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '确认密码');
