-- The administrator of the dining and KTV editions runs the front-desk analyses of his edition's
-- own report group, as the hotel's administrator runs those of the hotel's.
-- Conventions are in data/README.md. This file is never edited once landed.
UPDATE Sys_Permission SET PermString = PermString || '122|2246|2247|2250|2256|' WHERE UserID = 1 AND RoleID = 100022;
UPDATE Sys_Permission SET PermString = PermString || '124|2446|2447|2450|2456|' WHERE UserID = 1 AND RoleID = 100024;
