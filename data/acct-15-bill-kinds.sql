-- What the bill kinds' line grids and side grids keep beyond the bill tables.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Voucher lines: the account and the debit and credit amounts; a voucher balances when its
-- debit and credit columns sum alike.
ALTER TABLE CW_CertDetail ADD COLUMN SubjectCode CITEXT COLLATE zhci;
ALTER TABLE CW_CertDetail ADD COLUMN SubjectName CITEXT COLLATE zhci;
ALTER TABLE CW_CertDetail ADD COLUMN DebitMoney DOUBLE PRECISION DEFAULT 0;
ALTER TABLE CW_CertDetail ADD COLUMN CreditMoney DOUBLE PRECISION DEFAULT 0;

-- The approval history of records and bills approved through a flow: one row per step taken,
-- in ID order; DBID is the object type (a bill's is the grid kind of its bill kind), ObjID the
-- record's ID. The approval work may bring this table along as well, hence only when missing.
CREATE TABLE IF NOT EXISTS OA_AuthStep (
    ID INTEGER NOT NULL PRIMARY KEY,
    DBID INTEGER DEFAULT 0,
    FlowID INTEGER DEFAULT 0,
    ObjID INTEGER DEFAULT 0,
    StepNo INTEGER DEFAULT 0,
    AuthMan CITEXT COLLATE zhci,
    AuthTime TIMESTAMP,
    AuthCont CITEXT COLLATE zhci,
    AuthResult CITEXT COLLATE zhci
);

CREATE INDEX IF NOT EXISTS ix_OA_AuthStep_Obj ON OA_AuthStep (DBID, FlowID, ObjID);
