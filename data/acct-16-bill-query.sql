-- The project audit list of the bill query window: the documents a project's approval template
-- asks for (HT_AUTHTemp, one row per document kind) and the project's approval rows (HT_Auth,
-- one per document handed in, linked to the project by ObjID = HTB.ID or by HTCode).
-- Conventions are in data/README.md. This file is never edited once landed.

CREATE TABLE HT_AUTHTemp (
    ID INTEGER NOT NULL PRIMARY KEY,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci,
    NeedAuth INTEGER DEFAULT 0,
    AuthRequire CITEXT COLLATE zhci
);

CREATE TABLE HT_Auth (
    ID INTEGER NOT NULL PRIMARY KEY,
    OrderNo INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderID INTEGER DEFAULT 0,
    ObjID INTEGER DEFAULT 0,
    DBInputID INTEGER DEFAULT 0,
    HTCode CITEXT COLLATE zhci,
    ProjName CITEXT COLLATE zhci,
    Cont CITEXT COLLATE zhci,
    TableName VARCHAR(100),
    BillCode CITEXT COLLATE zhci,
    FlowCurStep INTEGER DEFAULT 0,
    FlowState INTEGER DEFAULT 0,
    AuthMan CITEXT COLLATE zhci,
    BillMan CITEXT COLLATE zhci,
    BillDate TIMESTAMP,
    AuthDate TIMESTAMP,
    AuthResult CITEXT COLLATE zhci,
    AuthMemo TEXT,
    FileName VARCHAR(255),
    RelPath VARCHAR(255),
    FilePath VARCHAR(255),
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0
);

CREATE INDEX ix_HT_Auth_ObjID ON HT_Auth (ObjID);
CREATE INDEX ix_HT_Auth_HTCode ON HT_Auth (HTCode);
