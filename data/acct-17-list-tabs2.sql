-- Contacts and follow-ups with a partner, listed on the relation pages of a list (TabData 9 to
-- 11): one row per contact under the record it belongs to (ObjID). The page writes an edited cell
-- back to its row by ID; the three date columns take only dates.
CREATE TABLE CRM_RelInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    RelID INTEGER DEFAULT 0,
    PropType INTEGER DEFAULT 0,
    CustomerID INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci DEFAULT '',
    PersonType CITEXT COLLATE zhci DEFAULT '',
    ProjectName CITEXT COLLATE zhci DEFAULT '',
    Title CITEXT COLLATE zhci DEFAULT '',
    RelContent TEXT,
    RelBeginTime TIMESTAMP,
    RelTime CITEXT COLLATE zhci DEFAULT '',
    RelAddress CITEXT COLLATE zhci DEFAULT '',
    RelMode CITEXT COLLATE zhci DEFAULT '',
    RelType CITEXT COLLATE zhci DEFAULT '',
    RelName CITEXT COLLATE zhci DEFAULT '',
    RelResult CITEXT COLLATE zhci DEFAULT '',
    RelCourse TEXT,
    NextRelDate TIMESTAMP,
    NextRelContent TEXT,
    BookinDate TIMESTAMP,
    Cont TEXT,
    Result CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    RelDate TIMESTAMP,
    RelMan CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT
);
CREATE INDEX ix_CRM_RelInfo_ObjID ON CRM_RelInfo (ObjID);

-- The list type a group's records are entered with (0: the list's own): a list window gives a
-- group, its branch or every group one of its record type's entry-form styles.
ALTER TABLE Pub_CusGroup ADD GridType INTEGER DEFAULT 0;
ALTER TABLE Pub_VenGroup ADD GridType INTEGER DEFAULT 0;
ALTER TABLE Mem_Group ADD GridType INTEGER DEFAULT 0;
ALTER TABLE RS_EmpGroup ADD GridType INTEGER DEFAULT 0;

-- The photo of a record of the edition lists, shown on a list's common page: one row per record
-- (ObjID), kept apart from the record's own table; a new picture replaces the row.
CREATE TABLE Pub_CustomerPic (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    ContB BYTEA
);
CREATE INDEX ix_Pub_CustomerPic_ObjID ON Pub_CustomerPic (ObjID);
CREATE TABLE Pub_VenderPic (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    ContB BYTEA
);
CREATE INDEX ix_Pub_VenderPic_ObjID ON Pub_VenderPic (ObjID);
CREATE TABLE MemberPic (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    ContB BYTEA
);
CREATE INDEX ix_MemberPic_ObjID ON MemberPic (ObjID);
CREATE TABLE RS_EmployeePic (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName CITEXT COLLATE zhci,
    FilePath TEXT,
    FileExt VARCHAR(50),
    FileLength INTEGER DEFAULT 0,
    FileDate TIMESTAMP,
    ContB BYTEA
);
CREATE INDEX ix_RS_EmployeePic_ObjID ON RS_EmployeePic (ObjID);
