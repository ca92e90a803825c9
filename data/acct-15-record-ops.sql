-- Attachments of bills and list records, laid out like the goods pictures: ObjID is the owner's
-- ID, ContB the file's bytes (stored on both engines, so an account set carries its files whole).
-- A bill kind's attachments live in its header table's name followed by "FJ".

CREATE TABLE JXC_OrderFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_JXC_OrderFJ_ObjID ON JXC_OrderFJ (ObjID);

CREATE TABLE JXC_IOCKFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_JXC_IOCKFJ_ObjID ON JXC_IOCKFJ (ObjID);

CREATE TABLE JXC_SFBFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_JXC_SFBFJ_ObjID ON JXC_SFBFJ (ObjID);

CREATE TABLE JXC_SQDFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_JXC_SQDFJ_ObjID ON JXC_SQDFJ (ObjID);

CREATE TABLE SC_JHDFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_SC_JHDFJ_ObjID ON SC_JHDFJ (ObjID);

CREATE TABLE SC_JGDFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_SC_JGDFJ_ObjID ON SC_JGDFJ (ObjID);

CREATE TABLE SC_FYDFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_SC_FYDFJ_ObjID ON SC_FYDFJ (ObjID);

CREATE TABLE SC_YSDFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_SC_YSDFJ_ObjID ON SC_YSDFJ (ObjID);

CREATE TABLE CW_CertFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_CW_CertFJ_ObjID ON CW_CertFJ (ObjID);

CREATE TABLE Pub_CustomerFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_Pub_CustomerFJ_ObjID ON Pub_CustomerFJ (ObjID);

CREATE TABLE Pub_VenderFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_Pub_VenderFJ_ObjID ON Pub_VenderFJ (ObjID);

CREATE TABLE MemberFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_MemberFJ_ObjID ON MemberFJ (ObjID);

CREATE TABLE RS_EmployeeFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_RS_EmployeeFJ_ObjID ON RS_EmployeeFJ (ObjID);

CREATE TABLE EquipMentFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_EquipMentFJ_ObjID ON EquipMentFJ (ObjID);

CREATE TABLE HTBFJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    RelPath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    Cont CITEXT COLLATE zhci,
    ContB BYTEA,
    NoteF CITEXT COLLATE zhci,
    EmpMan CITEXT COLLATE zhci,
    Remark CITEXT COLLATE zhci
);
CREATE INDEX ix_HTBFJ_ObjID ON HTBFJ (ObjID);

-- The approval history of records and the flow state of a submitted record: the rows of one
-- record carry its type (DBID, the record type's number) and its ID (ObjID).
-- OA_AuthStep comes with the bill kinds (their approval steps); record deletion also reads the
-- step number and date that approvals of records write.
ALTER TABLE OA_AuthStep ADD AuthStepNo INTEGER DEFAULT 0;
ALTER TABLE OA_AuthStep ADD AuthDate TIMESTAMP;
ALTER TABLE OA_AuthStep ADD Remark TEXT;

CREATE TABLE OA_FlowAuthList (
    ID INTEGER NOT NULL PRIMARY KEY,
    DBID INTEGER DEFAULT 0,
    ObjID INTEGER DEFAULT 0,
    AuthStepNo CITEXT COLLATE zhci DEFAULT '',
    NextAuthMan CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT
);
CREATE INDEX ix_OA_FlowAuthList_Obj ON OA_FlowAuthList (DBID, ObjID);
