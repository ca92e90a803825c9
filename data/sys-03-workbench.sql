-- The navigation workbench: the icons of each page's function list and
-- related-function list, the report groups its pages list, and the reminders
-- of its start page.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Icons of a workbench page, one row per icon. The workbench rewrites a
-- page's rows whole (delete, then one insert per icon) when the user leaves
-- the page in drag mode, so rows are added without an ID. Key is the command
-- id followed by "K"; Left and Top place the icon inside its list, in twips.
-- No is the icon's place when the page was last saved.
CREATE TABLE ListViewPos (
    ID AUTOID,
    CurPage INTEGER DEFAULT 0,
    No INTEGER DEFAULT 0,
    Key VARCHAR(50),
    Name CITEXT COLLATE zhci,
    "Left" DOUBLE PRECISION DEFAULT 0,
    Top DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX ix_ListViewPos_CurPage ON ListViewPos (CurPage);

CREATE TABLE ListRelViewPos (
    ID AUTOID,
    CurPage INTEGER DEFAULT 0,
    No INTEGER DEFAULT 0,
    Key VARCHAR(50),
    Name CITEXT COLLATE zhci,
    "Left" DOUBLE PRECISION DEFAULT 0,
    Top DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX ix_ListRelViewPos_CurPage ON ListRelViewPos (CurPage);

-- Start-page reminders: a caption and a count query run on the open account
-- set. TypeID is the edition, IsTip 1 shows the reminder, MsgID is the command
-- a click opens with the condition text wParam. In SqlQuery the placeholders
-- [me], [today], [tipdate] (today plus TipDays days) and [tipdays] become
-- bound values, written bare, in single quotes or between "#"; in wParam they
-- become text.
CREATE TABLE SysInitInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    TypeID INTEGER DEFAULT 0,
    IsTip INTEGER DEFAULT 0,
    Caption CITEXT COLLATE zhci,
    SqlQuery TEXT,
    TipDays INTEGER DEFAULT 0,
    wParam TEXT,
    MsgID INTEGER DEFAULT 0,
    TableName VARCHAR(100)
);

-- Pages of edition 14. Each page lists the built-in icons of its page; the
-- production page takes the production bills and the system page the
-- commands 1073, 1187 and 1186, which open the same windows as 1249, 1248 and
-- 1247 and, unlike those, have function pictures. No fixed-asset command has
-- a function picture, so the fixed-asset page (6) has no icons.
-- Function list: four icons a row, 1500 twips apart, 1350 twips between rows.
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 1, '1221K', '采购订单', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 2, '1381K', '采购收货', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 3, '1079K', '估计入库', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 4, '1080K', '采购退货', 4650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 5, '1081K', '现款采购', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 6, '1082K', '采购付款', 1650, 1500);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 1, '1083K', '销售订单', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 2, '1084K', '销售开单', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 3, '1085K', '销售收款', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 4, '1086K', '销售退货', 4650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 5, '1087K', '委托代销', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 6, '1088K', '代销结算', 1650, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 7, '1089K', '现款销售', 3150, 1500);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 1, '1090K', '领料', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 2, '1047K', '退料', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 3, '1091K', '生产入库', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 4, '1049K', '存货调价', 4650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 5, '1092K', '组装拆卸', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 6, '1051K', '库存变更单', 1650, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 7, '1382K', '库存盘点', 3150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 8, '1094K', '库存调拨', 4650, 1500);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 1, '1090K', '领料', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 2, '1047K', '退料', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 3, '1091K', '生产入库', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 4, '1092K', '组装拆卸', 4650, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 1, '1063K', '费用开支', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 2, '1076K', '业务查找', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 3, '1095K', '其他收入', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 4, '1064K', '银行存取款', 4650, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 1, '1237K', '采购分析', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 2, '1240K', '往来分析', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 3, '1239K', '仓库分析', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 4, '1238K', '销售分析', 4650, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 1, '1242K', '客户资料', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 2, '1294K', '公司信息', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 3, '1246K', '类别维护', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 4, '1245K', '商品资料', 4650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 5, '1244K', '员工资料', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 6, '1243K', '供应商', 1650, 1500);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 1, '1266K', '系统选项', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 2, '1293K', '系统日志', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 3, '1073K', '操作员管理', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 4, '1292K', '口令设置', 4650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 5, '1187K', '数据恢复', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 6, '1186K', '数据备份', 1650, 1500);

-- Related-function list: one row, 1200 twips apart.
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 1, '1243K', '供应商', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 2, '1294K', '公司信息', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 3, '1297K', '收付款方式', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 4, '1245K', '商品资料', 3720, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 5, '1244K', '员工资料', 4920, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 1, '1242K', '客户资料', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 2, '1294K', '公司信息', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 3, '1297K', '收付款方式', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 4, '1245K', '商品资料', 3720, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (2, 5, '1244K', '员工资料', 4920, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 1, '1296K', '仓库变动类型', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 2, '1294K', '公司信息', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 3, '1246K', '类别维护', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 4, '1245K', '货品类别', 3720, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (3, 5, '1295K', '资料仓库', 4920, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 1, '1245K', '商品资料', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 2, '1295K', '资料仓库', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (4, 3, '1246K', '类别维护', 2520, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 1, '1298K', '收支类别', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 2, '1294K', '公司信息', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 3, '1297K', '收付款方式', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 4, '1067K', '现金银行', 3720, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 1, '1245K', '商品资料', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 2, '1357K', '地区设置', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 3, '1294K', '公司信息', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (107, 4, '1246K', '类别维护', 3720, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 1, '1298K', '收支类别', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 2, '1357K', '地区设置', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 3, '1297K', '收付款方式', 2520, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 4, '1067K', '现金银行', 3720, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (108, 5, '1296K', '仓库变动类型', 4920, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 1, '1244K', '员工资料', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 2, '1357K', '地区设置', 1320, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (109, 3, '1294K', '公司信息', 2520, 120);

-- Report groups of the pages: the workbench lists the reports whose ParentID
-- is the page's group.
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (1, 0, '01', '采购报表', 1, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (2, 0, '02', '销售报表', 2, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (3, 0, '03', '仓库报表', 3, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (4, 0, '04', '生产报表', 4, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (5, 0, '05', '现金银行报表', 5, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (6, 0, '06', '固定资产报表', 6, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (107, 0, '07', '经营分析', 7, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (108, 0, '08', '基本资料报表', 8, 0);
INSERT INTO AnlyList (ID, ParentID, Code, Name, OrderNo, IsHide) VALUES (109, 0, '09', '系统维护报表', 9, 0);

-- Reminders of edition 14, over the tables every account set has.
INSERT INTO SysInitInfo (ID, TypeID, IsTip, Caption, SqlQuery, TipDays, wParam, MsgID, TableName)
VALUES (1, 14, 1, '今日登录次数',
    'Select Count(*) From Sys_Log Where LoginUserName=[me] And Action=''Login'' And OccurTime>=[today]',
    0, 'LoginUserName=''[me]''', 1293, 'Sys_Log');
INSERT INTO SysInitInfo (ID, TypeID, IsTip, Caption, SqlQuery, TipDays, wParam, MsgID, TableName)
VALUES (2, 14, 1, '近七日我的操作',
    'Select Count(*) From Sys_Log Where LoginUserName=[me] And OccurTime>=[tipdate]',
    -7, 'LoginUserName=''[me]'' And OccurTime>=''[tipdate]''', 1293, 'Sys_Log');
INSERT INTO SysInitInfo (ID, TypeID, IsTip, Caption, SqlQuery, TipDays, wParam, MsgID, TableName)
VALUES (3, 14, 1, '未设口令的操作员',
    'Select Count(*) From Sys_Users Where IsGroup=0 And (Pwd Is Null Or Pwd='''')',
    0, '', 1073, 'Sys_Users');
