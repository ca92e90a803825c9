-- The workbench pages each edition shows, with the icons of what the edition offers:
-- - the rental and equipment editions (89, 95): their own equipment page (6120, which lists the
--   equipment report group of the same number) with the asset list, the use and repair records
--   and the maintenance and inspection plans; the personnel page (7) with the personnel files and
--   the employees; the payroll page (8) with the payroll account sets and statistics beside the
--   month-end icon, and the wage-paying banks and overtime kinds below; and an approval page
--   (110) with the to-do lists and the flows;
-- - edition 14: the purchase requests and the approval lists on its purchasing page (1), the
--   payroll account sets and the wage-paying banks beside the cash accounts (page 5);
-- - the dining edition (22): the table settings beside its tables.
-- The type settings of command 1218: the dining areas and their tables, with each table's state.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE SoftParm SET StrPageIndex = '6120,3,7,8,110,107,108,109' WHERE SoftID IN (89, 95);

-- Function list: four icons a row, 1500 twips apart, 1350 twips between rows.
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 1, '1714K', '固定资产', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 2, '1207K', '设备使用登记', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 3, '1208K', '设备维修登记', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 4, '1203K', '保养计划', 150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 5, '1204K', '检验计划', 1650, 1500);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (7, 1, '1312K', '人事档案', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (7, 2, '1244K', '员工资料', 1650, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (8, 2, '1303K', '帐套设置', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (8, 3, '1309K', '统计报表', 3150, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (110, 1, '1431K', '待我审批', 150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (110, 2, '1434K', '我提交的审批', 1650, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (110, 3, '1435K', '我审批过的', 3150, 150);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (110, 4, '1432K', '审批流程', 4650, 150);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 7, '1611K', '采购申请', 3150, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 8, '1431K', '待我审批', 4650, 1500);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 9, '1434K', '我提交的审批', 150, 2850);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 10, '1435K', '我审批过的', 1650, 2850);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (1, 11, '1432K', '审批流程', 3150, 2850);

-- Related-function list: one row, 1200 twips apart.
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 1, '1246K', '类别维护', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (6120, 2, '1244K', '员工资料', 1320, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (8, 1, '1355K', '银行代发设置', 120, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (8, 2, '1317K', '加班工种设置', 1320, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 5, '1303K', '帐套设置', 4920, 120);
INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (5, 6, '1355K', '银行代发设置', 6120, 120);

INSERT INTO ListRelViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 1, '1218K', '餐桌设置', 120, 120);

-- Type settings of command 1218: dining areas (groups) and their tables (items). A table's area
-- name is kept with it for the bills and analyses that group by it; a table in use or booked
-- (state above 0) is not deleted.
INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb, ParentKey, ViewName) VALUES
    (79, 'CZSZ', '餐桌设置', 'CY_Table', 'CY_Group', 7902, 7901, 0, '', '');

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (7901, 'CY_Group', '餐桌区域', 300, 1, 0, 0),
    (7902, 'CY_Table', '餐桌', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (7901, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (7901, 2, 'Code', '区域编码', '区域编码', 1200, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (7901, 3, 'Name', '区域名称', '区域名称', 2400, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (7902, 1, 'ID', '编号', '编号', 600, 3, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (7902, 2, 'Code', '餐桌编号', '餐桌编号', 1100, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (7902, 3, 'Name', '餐桌名称', '餐桌名称', 1400, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (7902, 4, 'GroupName', '区域', '区域', 1100, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (7902, 5, 'State', '状态', '状态', 1100, 3, 1, '', 0, 0, '', 0, '', 0, 0),
    (7902, 6, 'MinConsume', '最低消费', '最低消费', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, '', 0, 0),
    (7902, 7, 'MaxMans', '座位数', '座位数', 900, 5, 7, '0', 0, 0, '', 0, '', 0, 0);
