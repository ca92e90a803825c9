-- The rental and equipment editions (89, 95) send purchase requests through their approval flows
-- (the seeded flow of object type 9 among them): the purchase request joins their trees in the
-- group of contracts and approvals, numbered as the other copies of edition 14's commands are
-- (command 14nnn becomes <edition>nnn). The administrator holds every operation of it, as of the
-- other commands.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 1000 + (R.ID - 14000), E.SoftID * 100 + 10, R.Code, R.Name, R.PermString, 36
FROM Sys_Roles AS R,
    (SELECT 89 AS SoftID UNION ALL SELECT 95) AS E
WHERE R.ID = 14123;

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.ID IN (89123, 95123)
ORDER BY R.ID;
