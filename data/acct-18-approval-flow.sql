-- Approval flows of records: every action on a record is a history row (OA_AuthStep) with the
-- step's name, opinion, next approvers and state; the to-do list (OA_FlowAuthList) keeps one row
-- per record and flow with the record's approval state; the record tables that take part in
-- approval carry the flow, the step name, the time and opinion of the last action, who has
-- approved so far and when the flow started and ended.

ALTER TABLE OA_AuthStep ADD StepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_AuthStep ADD AuthNote TEXT;
ALTER TABLE OA_AuthStep ADD NextAuthMan TEXT;
ALTER TABLE OA_AuthStep ADD AuthStatus CITEXT COLLATE zhci DEFAULT '';

ALTER TABLE OA_FlowAuthList ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE OA_FlowAuthList ADD Code CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD Name CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD OrderCaption CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD BillMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD BillDate TIMESTAMP;
ALTER TABLE OA_FlowAuthList ADD AuthTime TIMESTAMP;
ALTER TABLE OA_FlowAuthList ADD AuthMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD AuthResult CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD AuthStatus CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE OA_FlowAuthList ADD AuthEdManList TEXT;
ALTER TABLE OA_FlowAuthList ADD FlowSDate TIMESTAMP;
ALTER TABLE OA_FlowAuthList ADD FlowEDate TIMESTAMP;
CREATE INDEX ix_OA_FlowAuthList_Flow ON OA_FlowAuthList (ObjID, DBID, FlowID);

-- Asset detail rows: a registration's single items (ObjID), which the finished approval of a
-- registration, a move or an issue puts into their state, warehouse and place.
CREATE TABLE IF NOT EXISTS Equip_MX (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    DBState CITEXT COLLATE zhci DEFAULT '',
    LYType CITEXT COLLATE zhci DEFAULT '',
    CKName CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_Equip_MX_ObjID ON Equip_MX (ObjID);

-- The record an asset record was generated from, whose finished approval revalues the asset.
ALTER TABLE Equip_FS ADD PID INTEGER DEFAULT 0;

ALTER TABLE Mem_Pay ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE Mem_Pay ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Mem_Pay ADD AuthTime TIMESTAMP;
ALTER TABLE Mem_Pay ADD AuthNote TEXT;
ALTER TABLE Mem_Pay ADD AuthEdManList TEXT;
ALTER TABLE Mem_Pay ADD FlowSDate TIMESTAMP;
ALTER TABLE Mem_Pay ADD FlowEDate TIMESTAMP;

ALTER TABLE EquipMent ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE EquipMent ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD AuthTime TIMESTAMP;
ALTER TABLE EquipMent ADD AuthNote TEXT;
ALTER TABLE EquipMent ADD AuthEdManList TEXT;
ALTER TABLE EquipMent ADD FlowSDate TIMESTAMP;
ALTER TABLE EquipMent ADD FlowEDate TIMESTAMP;

ALTER TABLE Equip_WX ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE Equip_WX ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_WX ADD AuthTime TIMESTAMP;
ALTER TABLE Equip_WX ADD AuthNote TEXT;
ALTER TABLE Equip_WX ADD AuthEdManList TEXT;
ALTER TABLE Equip_WX ADD FlowSDate TIMESTAMP;
ALTER TABLE Equip_WX ADD FlowEDate TIMESTAMP;

ALTER TABLE Equip_JYJH ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE Equip_JYJH ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_JYJH ADD AuthTime TIMESTAMP;
ALTER TABLE Equip_JYJH ADD AuthNote TEXT;
ALTER TABLE Equip_JYJH ADD AuthEdManList TEXT;
ALTER TABLE Equip_JYJH ADD FlowSDate TIMESTAMP;
ALTER TABLE Equip_JYJH ADD FlowEDate TIMESTAMP;

ALTER TABLE Equip_WXJH ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE Equip_WXJH ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_WXJH ADD AuthTime TIMESTAMP;
ALTER TABLE Equip_WXJH ADD AuthNote TEXT;
ALTER TABLE Equip_WXJH ADD AuthEdManList TEXT;
ALTER TABLE Equip_WXJH ADD FlowSDate TIMESTAMP;
ALTER TABLE Equip_WXJH ADD FlowEDate TIMESTAMP;

ALTER TABLE HTB ADD FlowID INTEGER DEFAULT 0;
ALTER TABLE HTB ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE HTB ADD AuthTime TIMESTAMP;
ALTER TABLE HTB ADD AuthNote TEXT;
ALTER TABLE HTB ADD AuthEdManList TEXT;
ALTER TABLE HTB ADD FlowSDate TIMESTAMP;
ALTER TABLE HTB ADD FlowEDate TIMESTAMP;
