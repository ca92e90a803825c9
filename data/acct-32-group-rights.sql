-- A user put into a group starts with the group's rights. The administrators' group "管理员组"
-- had none, so a user added to it could do nothing until each right was granted by hand; it
-- now holds what its built-in member Admin holds: every command and the report lists of each
-- edition. A file that later gives Admin more gives it to this group (key holder 2) as well.
-- Sets whose group has rights of its own already keep them.
INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 2, P.RoleID, P.PermString, P.IsRpt, 2
FROM Sys_Permission AS P
WHERE P.UserID = 1
  AND EXISTS (SELECT 1 FROM Sys_Users AS G WHERE G.ID = 2 AND G.IsGroup = 1 AND G.ParentID = 0)
  AND NOT EXISTS (SELECT 1 FROM Sys_Permission AS Q WHERE Q.UserID = 2)
ORDER BY P.ID;
