-- The commands each edition offers are those of its command tree; a command that only other
-- editions' trees list is refused in it. These rows complete the trees of the editions besides
-- 14 with the commands their workbenches show and their own ones:
-- - the hotel, dining and KTV editions (21, 22, 24): the employee list, which their shared
--   base-data and system pages show, in their base-data group;
-- - the rental and equipment editions (89, 95): the groups of contracts and approvals, of
--   personnel and payroll (their workbench shows those pages) and of equipment, copied from
--   groups 1410 to 1412 as the other shared groups were: group 14xx becomes <edition>xx and
--   command 14nnn becomes <edition>nnn;
-- - the rental edition (89) alone: the daily rent computation of lent assets.
-- The administrator holds every operation of the new commands, as of the others.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 1000 + 300, E.SoftID * 100 + 9, R.Code, R.Name, R.PermString, 100
FROM Sys_Roles AS R,
    (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24) AS E
WHERE R.ParentID = 1411 AND R.Code = 1244;

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 100 + (R.ID - 1400), E.SoftID, R.Code, R.Name, R.PermString, R.OrderNo
FROM Sys_Roles AS R,
    (SELECT 89 AS SoftID UNION ALL SELECT 95) AS E
WHERE R.ID IN (1410, 1411, 1412);

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 1000 + (R.ID - 14000), E.SoftID * 100 + (R.ParentID - 1400), R.Code, R.Name, R.PermString, R.OrderNo
FROM Sys_Roles AS R,
    (SELECT 89 AS SoftID UNION ALL SELECT 95) AS E
WHERE R.ParentID IN (1410, 1411, 1412) AND R.Code <> 0;

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
VALUES (89301, 8909, 1468, '自动计算日租金', 'XXXXXXXXXX', 100);

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.ID IN (21300, 22300, 24300, 89301) OR R.ParentID IN (8910, 8911, 8912, 9510, 9511, 9512)
ORDER BY R.ID;
