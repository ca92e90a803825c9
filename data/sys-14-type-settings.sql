-- Two-level type settings: the kinds of grouped settings (TypeList) with the grid kinds of their
-- groups and items, the code and link columns the group-tree service writes on the area groups,
-- and the field slots of the bill style designer.

CREATE TABLE TypeList (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    TableName VARCHAR(100),
    TableGroup VARCHAR(100),
    GridType INTEGER DEFAULT 0,
    GridTypeG INTEGER DEFAULT 0,
    GridTypeCmb INTEGER DEFAULT 0,
    ParentKey VARCHAR(100),
    ViewName VARCHAR(100)
);

-- 21: payroll account sets (groups) and their payroll items; the items' codes are the columns
-- of the payroll sheet (grid kind 8004).
-- 27: banks that pay the wages, and the columns of the payroll file each bank takes.
-- 30: the areas of the address fields, a tree on the system database, with their cities.
INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb, ParentKey, ViewName) VALUES
    (21, 'ZTSZ', '帐套设置', 'GZ_ZTDetail', 'GZ_ZTB', 8003, 8002, 8004, '', ''),
    (27, 'YHDF', '银行代发设置', 'GZ_BankSetDetail', 'GZ_BankSet', 8006, 8005, 8004, '', ''),
    (30, 'DQSZ', '地区设置', 'AreaCity', 'AreaGroup', 8008, 8007, 0, '', '');

-- The group-tree service writes a code and a link key with every group it adds.
ALTER TABLE AreaGroup ADD Code CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE AreaGroup ADD RelKey VARCHAR(255) DEFAULT '';
UPDATE AreaGroup SET Code = '' WHERE Code IS NULL;
UPDATE AreaGroup SET RelKey = '' WHERE RelKey IS NULL;

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (8002, 'GZ_ZTB', '工资帐套', 300, 1, 0, 0),
    (8003, 'GZ_ZTDetail', '工资项目', 300, 1, 0, 0),
    (8004, 'GZ_GZDetail', '工资表', 300, 1, 0, 0),
    (8005, 'GZ_BankSet', '代发银行', 300, 1, 0, 0),
    (8006, 'GZ_BankSetDetail', '代发文件列', 300, 1, 0, 0),
    (8007, 'AreaGroup', '地区', 300, 1, 0, 0),
    (8008, 'AreaCity', '城市', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8002, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8002, 2, 'Code', '帐套编码', '帐套编码', 1200, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8002, 3, 'Name', '帐套名称', '帐套名称', 2400, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8002, 4, 'Memo', '备注', '备注', 3000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8003, 2, 'Code', '字段', '字段', 1500, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 3, 'Name', '项目名称', '项目名称', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 4, 'TypeF', '项目类型', '项目类型', 1200, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 5, 'DataType', '数据类型', '数据类型', 1100, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 6, 'Alignment', '对齐方式', '对齐方式', 1100, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 7, 'Format', '格式', '格式', 900, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8003, 8, 'Width', '列宽', '列宽', 800, 3, 7, '', 0, 0, '', 0, '', 0, 0),
    (8003, 9, 'IsShow', '显示', '显示', 600, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (8004, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, '', 0, 0),
    (8004, 2, 'GZDate', '工资日期', '工资日期', 1100, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 3, 'GZYear', '年份', '年份', 700, 3, 7, '', 0, 0, '', 0, '', 0, 0),
    (8004, 4, 'GZMonth', '月份', '月份', 700, 3, 7, '', 0, 0, '', 0, '', 0, 0),
    (8004, 5, 'EmpID', '职员编号', '职员编号', 800, 3, 1, '', 1, 0, '', 0, '', 0, 0),
    (8004, 6, 'EmpCode', '工号', '工号', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 7, 'EmpMan', '姓名', '姓名', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 8, 'Department', '部门', '部门', 1200, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 9, 'HeadShip', '职务', '职务', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 10, 'TechPost', '职称', '职称', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 11, 'IDCard', '身份证号', '身份证号', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 12, 'GZBankNumber', '工资卡号', '工资卡号', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8004, 13, 'QQDays', '全勤天数', '全勤天数', 900, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 14, 'CQDays', '出勤天数', '出勤天数', 900, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 15, 'CurMonQJDays', '请假天数', '请假天数', 900, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 16, 'CurMonTXDays', '调休天数', '调休天数', 900, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 17, 'HSTXDays', '核算调休天数', '核算调休天数', 1100, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 18, 'GZDays', '计薪天数', '计薪天数', 900, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 19, 'JBGZ', '基本工资', '基本工资', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 20, 'JJ', '奖金', '奖金', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 21, 'BT', '补贴', '补贴', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 22, 'YFGZ', '应发工资', '应发工资', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 23, 'KK', '扣款', '扣款', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 24, 'SDS', '个人所得税', '个人所得税', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 25, 'Sum', '扣款合计', '扣款合计', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 26, 'SJ', '实发工资', '实发工资', 1000, 5, 7, '0.00', 0, 0, '', 0, '', 0, 0),
    (8004, 27, 'Signer', '签名', '签名', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8005, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8005, 2, 'Code', '银行编码', '银行编码', 1200, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8005, 3, 'Name', '银行名称', '银行名称', 2400, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8005, 4, 'FileName', '代发文件名', '代发文件名', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8005, 5, 'Memo', '备注', '备注', 2400, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8006, 2, 'Code', '字段', '字段', 1500, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 3, 'Name', '列标题', '列标题', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 4, 'DataType', '数据类型', '数据类型', 1100, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 5, 'Alignment', '对齐方式', '对齐方式', 1100, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 6, 'Format', '格式', '格式', 900, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8006, 7, 'Width', '列宽', '列宽', 800, 3, 7, '', 0, 0, '', 0, '', 0, 0),
    (8007, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8007, 2, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8007, 3, 'Name', '地区', '地区', 2000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8008, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8008, 2, 'City', '城市', '城市', 2000, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (8008, 3, 'PostCode', '邮政编码', '邮政编码', 1200, 8, 1, '', 0, 0, '', 0, '', 0, 0);

-- The field slots of a bill kind's style: twelve per kind, slot n in row n / 3 (rows 0 to 2 the
-- bill body, row 3 the footer) at place n mod 3.
CREATE TABLE OrderStyle (
    OrderType INTEGER NOT NULL DEFAULT 0,
    FieldNo INTEGER NOT NULL DEFAULT 0,
    Title CITEXT COLLATE zhci,
    Field CITEXT COLLATE zhci,
    Code CITEXT COLLATE zhci,
    PRIMARY KEY (OrderType, FieldNo)
);

-- The designer reads the slots through this name, so what it saved comes back.
CREATE VIEW OrderSytleFiled AS SELECT OrderType, FieldNo, Title, Field, Code FROM OrderStyle;
