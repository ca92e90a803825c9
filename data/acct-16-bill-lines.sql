-- Colour and size groups of the goods sold in colours and sizes: the groups, the colours and
-- sizes, and which colour or size belongs to which group (one may belong to several). A fresh
-- account set has none.
CREATE TABLE FZ_ColorGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Remark TEXT
);

CREATE TABLE FZ_Color (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Remark TEXT
);

CREATE TABLE FZ_ColorRel (
    ObjID INTEGER NOT NULL,
    ID INTEGER NOT NULL,
    PRIMARY KEY (ObjID, ID)
);

CREATE TABLE FZ_SizeGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Remark TEXT
);

CREATE TABLE FZ_Size (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    Remark TEXT
);

CREATE TABLE FZ_SizeRel (
    ObjID INTEGER NOT NULL,
    ID INTEGER NOT NULL,
    PRIMARY KEY (ObjID, ID)
);
