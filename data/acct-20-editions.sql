-- The role trees of the editions besides 14 (21, 22, 24, 89, 95), so that one account set serves
-- every edition. Each edition's root row carries its number; under it are copies of the command
-- groups it shares with edition 14 (system, editing and windows, tools, stock, base data,
-- reports): group 14xx becomes <edition>xx and command 14nnn becomes <edition>nnn, keeping the
-- command ids. The administrator holds every operation of these commands, as in edition 14, and
-- the same report rights (RoleID 100000 + edition).
-- Rows without an ID are inserted in a fixed order, so both engines number them alike.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID, 0, 0, E.Caption, 'XXXXXXXXXX', E.OrderNo
FROM (SELECT 21 AS SoftID, '酒店管理' AS Caption, 2 AS OrderNo
      UNION ALL SELECT 22, '餐饮管理', 3
      UNION ALL SELECT 24, '娱乐管理', 4
      UNION ALL SELECT 89, '资产租赁管理', 5
      UNION ALL SELECT 95, '设备管理', 6) AS E;

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 100 + (R.ID - 1400), E.SoftID, R.Code, R.Name, R.PermString, R.OrderNo
FROM Sys_Roles AS R,
    (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24 UNION ALL SELECT 89 UNION ALL SELECT 95) AS E
WHERE R.ID IN (1401, 1402, 1403, 1406, 1409, 1413);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 1000 + (R.ID - 14000), E.SoftID * 100 + (R.ParentID - 1400), R.Code, R.Name, R.PermString, R.OrderNo
FROM Sys_Roles AS R,
    (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24 UNION ALL SELECT 89 UNION ALL SELECT 95) AS E
WHERE R.ParentID IN (1401, 1402, 1403, 1406, 1409, 1413) AND R.Code <> 0;

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.Code <> 0 AND R.ParentID IN (SELECT G.ID FROM Sys_Roles AS G WHERE G.ParentID IN (21, 22, 24, 89, 95))
ORDER BY R.ID;

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, 100000 + E.SoftID, P.PermString, 1, 1
FROM Sys_Permission AS P,
    (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24 UNION ALL SELECT 89 UNION ALL SELECT 95) AS E
WHERE P.UserID = 1 AND P.RoleID = 100014
ORDER BY E.SoftID;
