-- The editions one program folder can run as ("SoftID" of SysInfo.ini picks one): the hotel,
-- dining and KTV front desks (21, 22, 24) and the rental and equipment editions (89, 95). Each
-- starts from the rows edition 14 shares with it: the definition and goods sources, the drop-down
-- lists, the colour rows and the data-clearing groups of edition 14, the grid kinds of every
-- edition (0) and of its own, its own role tree, and the workbench pages and report groups of
-- goods, partners, stock, reports and system maintenance. The editions' own work adds its pages,
-- lists and reports to these rows.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Comma-separated workbench page numbers the edition shows; "" shows the designed pages without
-- personnel and payroll.
ALTER TABLE SoftParm ADD COLUMN StrPageIndex TEXT;

UPDATE SoftParm SET StrPageIndex = '1,2,3,4,5,6,107,108,109' WHERE SoftID = 14;

INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName, ViewName, ParentKey,
    StrIndex, StrNavIndex, RoleStrIndex, StrGridListIndex, RptStrIndex, DftDBMtlFile, TableColor,
    ColorObjID, DftCfgFile, DBIDIndex, CheckList, TableList, StrPageIndex)
SELECT E.SoftID, E.Caption, E.Caption, 0, P.TableGroup, '', '', '',
    P.StrIndex, '', E.RoleIndex, E.GridIndex, '3,107,108,109,9400', P.DftDBMtlFile, P.TableColor,
    P.ColorObjID, P.DftCfgFile, P.DBIDIndex, P.CheckList, P.TableList, '3,107,108,109'
FROM SoftParm AS P,
    (SELECT 21 AS SoftID, '酒店管理' AS Caption, '21' AS RoleIndex, '0,21' AS GridIndex
     UNION ALL SELECT 22, '餐饮管理', '22', '0,22'
     UNION ALL SELECT 24, '娱乐管理', '24', '0,24'
     UNION ALL SELECT 89, '资产租赁管理', '89', '0,89'
     UNION ALL SELECT 95, '设备管理', '95', '0,95') AS E
WHERE P.SoftID = 14;
