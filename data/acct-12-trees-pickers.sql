-- Approval flows and the view the flow choice reads; the top row of the goods classes.

CREATE TABLE OA_FlowList (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    DBID INTEGER DEFAULT 0,
    UserListPerm TEXT,
    StepS INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_OA_FlowList_DBID ON OA_FlowList (DBID);

CREATE VIEW v_OA_FlowList AS
SELECT ID, ParentID, GroupID, Code, Name, DBID, UserListPerm, StepS, OrderNo FROM OA_FlowList;

INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) SELECT 1, 0, '', '所有', 0
    WHERE NOT EXISTS (SELECT 1 FROM Pub_CJGroup);
