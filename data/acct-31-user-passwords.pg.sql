-- How many users have no password, for the reminder of the main window. The texts kept in the
-- definitions run as the set's reader role, which may not read the password hashes; this
-- function reads them with the rights of its owner and hands out only the count.
CREATE OR REPLACE FUNCTION Sys_UsersWithoutPassword() RETURNS BIGINT LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS '
    SELECT count(*) FROM Sys_Users WHERE IsGroup = 0 AND (Pwd IS NULL OR Pwd = '''')
';
