-- The type of a room, dining table, KTV room or hand tag is picked in its record form from the
-- types kept for its kind of seat (the group tree of its list), instead of being shown only.
-- Conventions are in data/README.md. This file is never edited once landed.
UPDATE DBTblField SET Style = 1, IsLocked = 0, CmbStyle = 1 WHERE ID IN (416003, 416103, 416203, 416303);
