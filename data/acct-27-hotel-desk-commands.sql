-- The front desk's operations in the command trees of the hotel, dining and KTV editions (21,
-- 22, 24), in a group 前台营业 of their own: the seat board (1255) and the operations it opens the
-- bill window for, each with its caption. Only these editions' trees list them, so edition 14
-- keeps refusing them. The administrator holds every operation of them.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 100 + 21, E.SoftID, 0, '前台营业', 'XXXXXXXXXX', 0
FROM (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24) AS E;

INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo)
SELECT E.SoftID * 1000 + 500 + C.OrderNo, E.SoftID * 100 + 21, C.Code, C.Name, 'XXXXXXXXXX', C.OrderNo
FROM (SELECT 21 AS SoftID UNION ALL SELECT 22 UNION ALL SELECT 24) AS E,
    (SELECT 1255 AS Code, '前台营业' AS Name, 1 AS OrderNo
     UNION ALL SELECT 1162, '宾客开单', 2
     UNION ALL SELECT 1163, '宾客预定', 3
     UNION ALL SELECT 1164, '增加消费', 4
     UNION ALL SELECT 1165, '续退押金', 5
     UNION ALL SELECT 1166, '宾客结账', 6
     UNION ALL SELECT 1167, '合并账单', 7
     UNION ALL SELECT 1168, '拆分账单', 8
     UNION ALL SELECT 1171, '更换房间', 9
     UNION ALL SELECT 1173, '更改宾客登记信息', 10
     UNION ALL SELECT 1180, '快餐外卖', 11
     UNION ALL SELECT 1194, '费用开支', 12) AS C
ORDER BY E.SoftID, C.OrderNo;

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.ParentID IN (2121, 2221, 2421)
ORDER BY R.ID;
