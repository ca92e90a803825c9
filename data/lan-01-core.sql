-- Language database "qxLan.sys": second-language captions of the interface.
-- This file is never edited once landed.

-- One row per captioned object (a form or a control), found by Code.
-- ID is what FrmDetail.ObjID points at, handed out as max+1.
CREATE TABLE FrmList (
    Code CITEXT COLLATE zhci NOT NULL PRIMARY KEY,
    ID INTEGER NOT NULL UNIQUE,
    OrderNo INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci
);

-- One row per caption of an object. Collecting never adds a second row for
-- the same ObjID and Code, but a file edited by hand may hold one and the
-- first row read then wins, so the pair is indexed, not constrained.
CREATE TABLE FrmDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    OrderNo INTEGER DEFAULT 0,
    ObjID INTEGER NOT NULL DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    Caption CITEXT COLLATE zhci,
    Title CITEXT COLLATE zhci
);

CREATE INDEX ix_FrmDetail_ObjID ON FrmDetail (ObjID, Code);
