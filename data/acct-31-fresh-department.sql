-- A fresh account set starts with one department, the head office, so that the first user list
-- and every department picker have a department to offer. A set that has departments already
-- keeps them as they are.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Sys_UGroup (ID, ParentID, Code, Name, OrderNo, RelKey)
SELECT 1, 0, '01', '总部', 1, '1'
WHERE NOT EXISTS (SELECT 1 FROM Sys_UGroup);
