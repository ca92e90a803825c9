-- A record's approval history by its type and ID, whatever the flow: the approvers who have
-- handled it are gathered from it after every action.
CREATE INDEX IF NOT EXISTS ix_OA_AuthStep_DBID_ObjID ON OA_AuthStep (DBID, ObjID);
