-- The record dialog's approval panel: the steps of the approval flows (ObjID is the flow's ID,
-- steps numbered from 1) and the caption of a record's row in the approval list. The approval
-- work may bring the step table along as well, hence only when missing.
CREATE TABLE IF NOT EXISTS OA_FlowStep (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    StepNo INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    AuthManList TEXT,
    UserListSee TEXT,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_OA_FlowStep_ObjID ON OA_FlowStep (ObjID, StepNo);

ALTER TABLE HT_Auth ADD OrderCaption CITEXT COLLATE zhci;
