-- The rows of the rental (89) and equipment (95) editions also open as asset lists: their list
-- window shows the assets (grid kind 5101) with the asset list's menu and jobs. The edition's own
-- columns of these rows (group table, pages, reports, roles) stay as they are: the group table
-- is the edition's report scope, so these lists show every asset without a department tree.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE SoftParm SET GridType = 5101, TableName = 'EquipMent', ParentKey = 'GroupID'
WHERE SoftID IN (89, 95);
