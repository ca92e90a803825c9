-- The reminder of users without a password counts them through Sys_UsersWithoutPassword(): the
-- texts of the reminders may not read the password hashes. A text changed since is kept.
UPDATE SysInitInfo SET SqlQuery = 'Select Sys_UsersWithoutPassword()'
WHERE ID = 3 AND SqlQuery = 'Select Count(*) From Sys_Users Where IsGroup=0 And (Pwd Is Null Or Pwd='''')';
