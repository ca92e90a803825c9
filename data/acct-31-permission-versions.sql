-- The rights of one key holder (a user, a rights template or a permission group: the UserID of
-- Sys_Permission) carry a version, raised by every save of them in that save's own transaction,
-- with who saved and when. A save that started from an older version writes nothing and names
-- the save it would have overwritten, so that of two administrators editing one holder's rights
-- at once the second is refused. A holder gets his row on his first save; none is version 0.
CREATE TABLE Sys_PermVersion (
    ID INTEGER NOT NULL PRIMARY KEY,
    Version INTEGER DEFAULT 0,
    EditMan CITEXT COLLATE zhci DEFAULT '',
    EditTime TIMESTAMP
);
