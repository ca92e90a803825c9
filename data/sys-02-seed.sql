-- Rows a fresh system database starts with.
-- This file is never edited once landed.

-- Layout level 2: GridDisp.Name exists and AnlyList.IsHide exists, so the
-- start-up upgrade has nothing to do on a new system database.
INSERT INTO DBInfo (ID, DBVer, DBSysVer) VALUES (1, 1, 2);

-- Content version 4: every definition column (DBTblList list settings,
-- the edition's DBIDIndex and CheckList, ShowSelObj/GridTypeG/ShowExec) is read.
INSERT INTO SysVer (ID, ValueF) VALUES (1, 4);

-- The definitions come from these seed files, not from a definition source
-- file, so the one-time copy is marked as done.
INSERT INTO SysInfo (ID, ValueF) VALUES (1, 1);

-- Edition 14, purchasing, sales and inventory.
--  RoleStrIndex: the top role group of the edition has Sys_Roles.ID 14.
--  StrGridListIndex: grid kinds shared by all editions carry SoftID 0, the
--    edition's own carry 14 (the list goes into an IN (...) and must not be empty).
--  DBIDIndex: goes into an IN (...) as well; 0 names no record type yet.
--  DftDBMtlFile: new account sets take their goods from the empty goods
--    library template.
--  TableList: groups offered by data clearing, "name:table|table;" each.
--  TableGroup, StrIndex, RptStrIndex, CheckList empty: no restriction.
INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName,
    ViewName, ParentKey, StrIndex, StrNavIndex, RoleStrIndex, StrGridListIndex,
    RptStrIndex, DftDBMtlFile, TableColor, ColorObjID, DftCfgFile, DBIDIndex,
    CheckList, TableList)
VALUES (14, '进销存管理', '进销存管理', 0, '', '',
    '', '', '', '', '14', '0,14',
    '', 'qxMtl.mtl', '', 0, '', '0',
    '',
    '单据数据:JXC_Order|JXC_OrderCJB|JXC_IOCK|JXC_IOCKCJB|JXC_SFB|JXC_SFDetail|JXC_SQD|JXC_SQDetail;库存数据:JXC_CKCJB|JXC_CKCJBPH;商品资料:SC_BOM|Pub_CJPrice|Pub_CJImg|Pub_CJB;往来单位:Pub_Customer|Pub_Vender;系统日志:Sys_Log;');
