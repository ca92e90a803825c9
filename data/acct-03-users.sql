-- Users, the command tree that rights are given for, and the administrator's rights; the
-- warehouse and dictionary tables that the rights' data scopes read.
-- This file is never edited once landed.

-- Warehouses. Group rights on them (base id 102000) limit the warehouses a user sees.
CREATE TABLE JXC_CK (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

-- Dictionaries and their entries.
CREATE TABLE Pub_TypeList (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci
);

CREATE TABLE Pub_TypeDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_Pub_TypeDetail_ObjID ON Pub_TypeDetail (ObjID, OrderNo);

-- The command tree of edition 14. The edition's role index names row 14; its children are
-- groups of commands (Code 0, IDs 1401 on), whose children are the commands (Code = command id,
-- IDs 14001 on). Every command a menu, the toolbar, the workbench or the navigation dispatcher
-- can raise has a row, so each can be granted; the default string refuses every operation, so
-- a user holds only what he has been given. Role IDs stay below 100000: Sys_Permission uses
-- RoleID 100000 + edition and the group base ids + edition for report and group rights.
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14, 0, 0, '进销存管理', 'XXXXXXXXXX', 1);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1401, 14, 0, '系统管理', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14001, 1401, 1078, '切换用户', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14002, 1401, 1183, '重新登录', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14003, 1401, 1073, '用户设置', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14004, 1401, 1249, '操作员管理', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14005, 1401, 1074, '密码修改', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14006, 1401, 1292, '口令设置', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14007, 1401, 1075, '导出数据', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14008, 1401, 1076, '业务查找', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14009, 1401, 1186, '备份数据', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14010, 1401, 1247, '数据备份', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14011, 1401, 1187, '恢复数据', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14012, 1401, 1248, '数据恢复', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14013, 1401, 1188, '压缩数据', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14014, 1401, 1184, '清空数据', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14015, 1401, 1029, '系统选项', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14016, 1401, 1266, '系统选项设置', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14017, 1401, 1191, '公司信息', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14018, 1401, 1294, '公司资料', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14019, 1401, 1303, '帐套设置', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14020, 1401, 1031, '查看系统日志', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14021, 1401, 1293, '系统日志', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14022, 1401, 1906, '系统锁定', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14023, 1401, 57601, '打开帐套', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14024, 1401, 57602, '退出', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14025, 1401, 57665, '关闭系统', 'XXXXXXXXXX', 25);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1402, 14, 0, '编辑与窗口', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14026, 1402, 57635, '剪切', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14027, 1402, 57634, '复制', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14028, 1402, 57637, '粘贴', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14029, 1402, 57603, '保存', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14030, 1402, 1065, '书签', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14031, 1402, 1069, '设置书签', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14032, 1402, 1066, '上一书签', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14033, 1402, 1068, '清除所有书签', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14034, 1402, 59393, '状态条', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14035, 1402, 1142, '显示隐藏列', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14036, 1402, 1158, '显示隐藏属性', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14037, 1402, 1099, '工具条图标', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14038, 1402, 1097, '显示大图标', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14039, 1402, 1100, '显示中等图标', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14040, 1402, 1103, '显示小图标', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14041, 1402, 1093, '界面方案', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14042, 1402, 1035, '增加分组', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14043, 1402, 1036, '增加子分组', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14044, 1402, 1037, '删除分组', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14045, 1402, 1038, '重命名分组', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14046, 1402, 1041, '分组上移', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14047, 1402, 1042, '分组下移', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14048, 1402, 57650, '层叠', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14049, 1402, 57651, '平铺', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14050, 1402, 57649, '排列图标', 'XXXXXXXXXX', 25);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1403, 14, 0, '工具与帮助', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14051, 1403, 1025, '工具', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14052, 1403, 1026, '计算器', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14053, 1403, 1185, '记事本', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14054, 1403, 1160, '身份证验证', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14055, 1403, 1027, '电话号码归属地', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14056, 1403, 1104, '邮编查询', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14057, 1403, 1030, '万年历', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14058, 1403, 1028, 'IP地址查询', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14059, 1403, 1651, '用户工具1', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14060, 1403, 1652, '用户工具2', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14061, 1403, 1653, '用户工具3', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14062, 1403, 1654, '用户工具4', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14063, 1403, 1655, '用户工具5', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14064, 1403, 1902, '语言翻译', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14065, 1403, 1905, '切换为中英文', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14066, 1403, 1022, '帮助手册', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14067, 1403, 1020, '给我Email', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14068, 1403, 1021, '访问主页', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14069, 1403, 1023, '在线更新', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14070, 1403, 1118, '查看公告', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14071, 1403, 1197, '公告网页', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14072, 1403, 57664, '关于', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14073, 1403, 2, '配套程序qxBranlow', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14074, 1403, 3, '配套程序qxFennick', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14075, 1403, 1711, '配套程序qxMardel', 'XXXXXXXXXX', 25);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14076, 1403, 1712, '配套程序qxTorvane', 'XXXXXXXXXX', 26);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14077, 1403, 1713, '配套程序qxPellin', 'XXXXXXXXXX', 27);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14078, 1403, 1419, '共享文件夹', 'XXXXXXXXXX', 28);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1404, 14, 0, '采购管理', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14079, 1404, 1221, '采购订单', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14080, 1404, 1381, '采购收货', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14081, 1404, 1056, '采购入库', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14082, 1404, 1079, '估计入库', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14083, 1404, 1080, '采购退货', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14084, 1404, 1081, '现款采购', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14085, 1404, 1082, '采购付款', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14086, 1404, 1612, '请购单', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14087, 1404, 1609, '采购订单查询', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14088, 1404, 1405, '应付款查询', 'XXXXXXXXXX', 10);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1405, 14, 0, '销售管理', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14089, 1405, 1083, '销售订单', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14090, 1405, 1084, '销售开单', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14091, 1405, 1085, '销售收款', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14092, 1405, 1086, '销售退货', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14093, 1405, 1087, '委托代销', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14094, 1405, 1088, '代销结算', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14095, 1405, 1089, '现款销售', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14096, 1405, 1404, '应收款查询', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14097, 1405, 1189, '往来单位', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14098, 1405, 1704, '会员管理', 'XXXXXXXXXX', 10);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1406, 14, 0, '库存管理', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14099, 1406, 1090, '领料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14100, 1406, 1047, '退料', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14101, 1406, 1091, '生产入库', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14102, 1406, 1049, '存货调价', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14103, 1406, 1092, '组装拆卸', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14104, 1406, 1051, '库存变更单', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14105, 1406, 1382, '库存盘点', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14106, 1406, 1094, '库存调拨', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14107, 1406, 1602, '物品领用', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14108, 1406, 1601, '单据类型2453', 'XXXXXXXXXX', 10);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1407, 14, 0, '资金管理', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14109, 1407, 1063, '费用开支', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14110, 1407, 1095, '其他收入', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14111, 1407, 1064, '银行存取款', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14112, 1407, 1268, '单据类型64', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14113, 1407, 1400, '单据类型4881', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14114, 1407, 1401, '单据类型4871', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14115, 1407, 1402, '单据类型4841', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14116, 1407, 1403, '单据类型4831', 'XXXXXXXXXX', 8);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1408, 14, 0, '订单与生产', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14117, 1408, 1485, '生产订单', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14118, 1408, 1603, '订单类型5', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14119, 1408, 1604, '订单类型3', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14120, 1408, 1605, '订单类型4', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14121, 1408, 1474, '订单类型7', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14122, 1408, 1475, '订单类型8', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14123, 1408, 1611, '订单类型9', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14124, 1408, 1613, '订单类型10', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14125, 1408, 1606, '订单查询(类型9)', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14126, 1408, 1607, '订单查询(类型7)', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14127, 1408, 1608, '订单查询(类型4)', 'XXXXXXXXXX', 11);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1409, 14, 0, '基础资料', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14128, 1409, 1242, '客户资料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14129, 1409, 1243, '供应商', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14130, 1409, 1245, '商品资料', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14131, 1409, 1246, '类别维护', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14132, 1409, 1295, '资料仓库', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14133, 1409, 1296, '仓库变动类型', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14134, 1409, 1297, '收付款方式', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14135, 1409, 1298, '收支类别', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14136, 1409, 1067, '现金银行', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14137, 1409, 1406, '现金银行账户', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14138, 1409, 1071, '银行', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14139, 1409, 1357, '地区设置', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14140, 1409, 1409, '字典141', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14141, 1409, 1410, '字典142', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14142, 1409, 1416, '字典123', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14143, 1409, 1417, '字典124', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14144, 1409, 1500, '字典197', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14145, 1409, 1516, '自定义字段1', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14146, 1409, 1517, '自定义字段2', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14147, 1409, 1518, '自定义字段3', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14148, 1409, 1182, '字典维护', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14149, 1409, 1199, '类型设置261', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14150, 1409, 1218, '类型设置79', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14151, 1409, 1161, '资料表4018', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14152, 1409, 1198, '资料表604', 'XXXXXXXXXX', 25);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14153, 1409, 1175, '物资管理', 'XXXXXXXXXX', 26);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14154, 1409, 1826, '物资管理(18)', 'XXXXXXXXXX', 27);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14155, 1409, 1714, '资料列表5', 'XXXXXXXXXX', 28);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14156, 1409, 1610, '资料列表78', 'XXXXXXXXXX', 29);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14157, 1409, 8111, '资料列表8111', 'XXXXXXXXXX', 30);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1410, 14, 0, '合同工程', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14158, 1410, 1491, '合同管理', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14159, 1410, 1501, '新增合同', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14160, 1410, 1512, '合同附表', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14161, 1410, 1497, '工程列表414', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14162, 1410, 1503, '分包计划', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14163, 1410, 1502, '新增分包计划', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14164, 1410, 1504, '附件分析', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14165, 1410, 1486, '新增附件分析', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14166, 1410, 1506, '工程会议', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14167, 1410, 1499, '新增工程会议', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14168, 1410, 1505, '新增工程会议(下级)', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14169, 1410, 1507, '设计申请', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14170, 1410, 1478, '新增设计申请', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14171, 1410, 1508, '工程列表404', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14172, 1410, 1509, '施工方案', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14173, 1410, 1488, '新增施工方案', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14174, 1410, 1510, '工序表', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14175, 1410, 1492, '新增工序表', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14176, 1410, 1511, '工期', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14177, 1410, 1487, '新增工期', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14178, 1410, 1513, '工程造价', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14179, 1410, 1498, '新增工程造价', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14180, 1410, 1514, '工程列表417', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14181, 1410, 1494, '新增代收清单', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14182, 1410, 1470, '工程列表402', 'XXXXXXXXXX', 25);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14183, 1410, 1476, '工程列表402(主)', 'XXXXXXXXXX', 26);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14184, 1410, 1477, '工程列表401', 'XXXXXXXXXX', 27);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14185, 1410, 1479, '工程列表404(查询)', 'XXXXXXXXXX', 28);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14186, 1410, 1493, '工程列表406', 'XXXXXXXXXX', 29);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14187, 1410, 1495, '工程列表403', 'XXXXXXXXXX', 30);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14188, 1410, 1473, '项目审核', 'XXXXXXXXXX', 31);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14189, 1410, 1431, '待我审批', 'XXXXXXXXXX', 32);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14190, 1410, 1434, '我提交的审批', 'XXXXXXXXXX', 33);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14191, 1410, 1435, '我审批过的', 'XXXXXXXXXX', 34);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14192, 1410, 1432, '审批资料', 'XXXXXXXXXX', 35);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1411, 14, 0, '人事工资', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14193, 1411, 1244, '员工资料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14194, 1411, 1312, '人事档案', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14195, 1411, 1310, '调动管理', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14196, 1411, 1311, '培训管理', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14197, 1411, 1313, '职称管理', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14198, 1411, 1314, '奖惩管理', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14199, 1411, 1315, '考评管理', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14200, 1411, 1316, '人事列表71', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14201, 1411, 1043, '员工列表', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14202, 1411, 1192, '人员资料', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14203, 1411, 1304, '帐套人员设置', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14204, 1411, 1305, '工资表', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14205, 1411, 1306, '计件工资', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14206, 1411, 1307, '计时工资', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14207, 1411, 1308, '月度处理', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14208, 1411, 1317, '加班工种设置', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14209, 1411, 1318, '产品工序设置', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14210, 1411, 1319, '个税设置', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14211, 1411, 1355, '银行代发设置', 'XXXXXXXXXX', 19);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1412, 14, 0, '凭证与设备', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14212, 1412, 1203, '凭证录入', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14213, 1412, 1204, '凭证审核', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14214, 1412, 1205, '凭证登帐', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14215, 1412, 1210, '期末结账', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14216, 1412, 1241, '凭证查找', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14217, 1412, 1220, '结转损益', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14218, 1412, 1207, '设备使用登记', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14219, 1412, 1208, '设备维修登记', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14220, 1412, 1804, '设备出库', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14221, 1412, 1805, '设备出库(其他)', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14222, 1412, 1806, '设备列表415', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14223, 1412, 1206, '设备列表610', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14224, 1412, 1219, '设备列表5036', 'XXXXXXXXXX', 13);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1413, 14, 0, '统计报表', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14225, 1413, 1077, '统计查询', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14226, 1413, 1309, '统计报表', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14227, 1413, 1237, '采购分析', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14228, 1413, 1238, '销售分析', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14229, 1413, 1239, '仓库分析', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14230, 1413, 1240, '往来分析', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14231, 1413, 1418, '报表74', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14232, 1413, 1656, '报表调试', 'XXXXXXXXXX', 8);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (1414, 14, 0, '保留功能', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14233, 1414, 1433, '保留功能1433', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14234, 1414, 1540, '保留功能1540', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14235, 1414, 1541, '保留功能1541', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14236, 1414, 1542, '保留功能1542', 'XXXXXXXXXX', 4);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14237, 1414, 1543, '保留功能1543', 'XXXXXXXXXX', 5);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14238, 1414, 1544, '保留功能1544', 'XXXXXXXXXX', 6);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14239, 1414, 1545, '保留功能1545', 'XXXXXXXXXX', 7);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14240, 1414, 1546, '保留功能1546', 'XXXXXXXXXX', 8);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14241, 1414, 1547, '保留功能1547', 'XXXXXXXXXX', 9);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14242, 1414, 1548, '保留功能1548', 'XXXXXXXXXX', 10);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14243, 1414, 1549, '保留功能1549', 'XXXXXXXXXX', 11);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14244, 1414, 1550, '保留功能1550', 'XXXXXXXXXX', 12);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14245, 1414, 1619, '保留功能1619', 'XXXXXXXXXX', 13);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14246, 1414, 1623, '保留功能1623', 'XXXXXXXXXX', 14);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14247, 1414, 1625, '保留功能1625', 'XXXXXXXXXX', 15);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14248, 1414, 1811, '保留功能1811', 'XXXXXXXXXX', 16);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14249, 1414, 1812, '保留功能1812', 'XXXXXXXXXX', 17);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14250, 1414, 1813, '保留功能1813', 'XXXXXXXXXX', 18);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14251, 1414, 1814, '保留功能1814', 'XXXXXXXXXX', 19);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14252, 1414, 1815, '保留功能1815', 'XXXXXXXXXX', 20);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14253, 1414, 1816, '保留功能1816', 'XXXXXXXXXX', 21);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14254, 1414, 1817, '保留功能1817', 'XXXXXXXXXX', 22);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14255, 1414, 1818, '保留功能1818', 'XXXXXXXXXX', 23);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14256, 1414, 1819, '保留功能1819', 'XXXXXXXXXX', 24);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14257, 1414, 1820, '保留功能1820', 'XXXXXXXXXX', 25);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14258, 1414, 1821, '保留功能1821', 'XXXXXXXXXX', 26);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14259, 1414, 1822, '保留功能1822', 'XXXXXXXXXX', 27);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14260, 1414, 1823, '保留功能1823', 'XXXXXXXXXX', 28);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14261, 1414, 1824, '保留功能1824', 'XXXXXXXXXX', 29);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14262, 1414, 1825, '保留功能1825', 'XXXXXXXXXX', 30);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14263, 1414, 1827, '保留功能1827', 'XXXXXXXXXX', 31);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14264, 1414, 1828, '保留功能1828', 'XXXXXXXXXX', 32);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14265, 1414, 1830, '保留功能1830', 'XXXXXXXXXX', 33);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14266, 1414, 1831, '保留功能1831', 'XXXXXXXXXX', 34);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14267, 1414, 1832, '保留功能1832', 'XXXXXXXXXX', 35);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14268, 1414, 1833, '保留功能1833', 'XXXXXXXXXX', 36);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14269, 1414, 1841, '保留功能1841', 'XXXXXXXXXX', 37);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14270, 1414, 1842, '保留功能1842', 'XXXXXXXXXX', 38);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14271, 1414, 1851, '保留功能1851', 'XXXXXXXXXX', 39);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14272, 1414, 1852, '保留功能1852', 'XXXXXXXXXX', 40);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14273, 1414, 1853, '保留功能1853', 'XXXXXXXXXX', 41);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14274, 1414, 1854, '保留功能1854', 'XXXXXXXXXX', 42);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (14275, 1414, 1855, '保留功能1855', 'XXXXXXXXXX', 43);

-- The built-in administrator and the group it belongs to. Admin's empty password is the
-- first login's; that login makes him set one. The group row can log in like a user, so it
-- carries the hash of a password nobody knows until an administrator sets one.
-- PermID 1: in permission-group mode Admin takes the rights of permission group 1, which are
-- the same rows (key holder 1); new permission groups therefore start at ID 2.
INSERT INTO Sys_Users (ID, Code, Name, Pwd, ParentID, IsGroup, PermID, UserAuthID, IsTemp, OrderNo)
VALUES (2, '01', '管理员组', '$argon2id$v=19$m=65536,t=2,p=1$RBAwE7DYB9i+3eofmswbcQ$MrbiSGlN7zhni8uH+G5oyRhIh9dPePYL5P+YX1tnOw0', 0, 1, 0, 0, 0, 1);
INSERT INTO Sys_Users (ID, Code, Name, Pwd, ParentID, IsGroup, PermID, UserAuthID, IsTemp, OrderNo)
VALUES (1, '0101', 'Admin', '', 2, 0, 1, 0, 0, 1);

INSERT INTO Sys_PermGroup (ID, ParentID, Code, Name, OrderNo, RelKey) VALUES (1, 0, '01', '管理员组', 1, '1');

-- Admin holds every operation of every command: "A" for operations 1 to 7, 9 (the all-
-- operations tick) and 10, "X" at 8 as the permissions window writes it.
INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, ID, 'AAAAAAAXAA', 0, 1 FROM Sys_Roles WHERE Code <> 0;

-- Admin's report rights for edition 14 (RoleID 100000 + 14): the report ids, each between "|".
-- No report is defined yet; the file that adds reports adds their ids to this row.
INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID) VALUES (1, 100014, '|', 1, 1);
