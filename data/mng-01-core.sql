-- Account-set manager database "dbmng.sys": the list of account sets.
-- This file is never edited once landed.

-- One row per account set. DBName is the file's base name (local sets) or
-- the database name (server sets); every update and delete finds the row by
-- it. IsDft is 0/1, at most one row carries 1.
CREATE TABLE DBList (
    DBName CITEXT COLLATE zhci NOT NULL PRIMARY KEY,
    ChineseName CITEXT COLLATE zhci,
    DBSource VARCHAR(500),
    CreateTime TIMESTAMP,
    IsDft SMALLINT DEFAULT 0
);
