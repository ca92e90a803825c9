-- Lease positions with the contract lines that let or rent them, and the steps of the approval
-- flows that equipment bills go through.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Rentable positions. ZLState: "未租" not let, "出租" let out, "承租" rented in; the daily
-- recomputation of the position list keeps it in step with the lease lines in force.
CREATE TABLE HT_ZWB (
    ID INTEGER NOT NULL PRIMARY KEY,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    Area DOUBLE PRECISION DEFAULT 0,
    ZLState CITEXT COLLATE zhci DEFAULT '未租',
    Remark TEXT
);
CREATE INDEX ix_HT_ZWB_Code ON HT_ZWB (Code);

-- The direction of a contract's money: 1 receipt (收款), -1 payment (付款).
ALTER TABLE HTB ADD HTSFType INTEGER DEFAULT 1;

-- The positions a contract lets or rents (ZLCode = HT_ZWB.Code), each for its period.
CREATE TABLE HT_ZLB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    ZLCode CITEXT COLLATE zhci DEFAULT '',
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    DayRent DOUBLE PRECISION DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_HT_ZLB_ObjID ON HT_ZLB (ObjID);
CREATE INDEX ix_HT_ZLB_ZLCode ON HT_ZLB (ZLCode);

-- Each lease line with its contract's code and direction.
CREATE VIEW v_htzlb AS
SELECT L.ID, L.ObjID, H.Code AS code, L.ZLCode AS zlcode, L.BeginDate AS begindate, L.EndDate AS enddate,
    H.HTSFType AS htsftype
FROM HT_ZLB L JOIN HTB H ON H.ID = L.ObjID;

-- The steps of the approval flows (ObjID the flow, OrderNo the step from 1). Flow 1 is the one
-- the approval records of equipment bills (record type 6085) follow.
CREATE TABLE IF NOT EXISTS OA_FlowDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci DEFAULT '',
    AuthManList TEXT,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_OA_FlowDetail_ObjID ON OA_FlowDetail (ObjID, OrderNo);

INSERT INTO OA_FlowDetail (ID, ObjID, OrderNo, Name)
SELECT S.ID, 1, S.OrderNo, S.Name
FROM (SELECT 1 AS ID, 1 AS OrderNo, '部门审核' AS Name
      UNION ALL SELECT 2, 2, '设备科审核'
      UNION ALL SELECT 3, 3, '主管领导审批') AS S
WHERE NOT EXISTS (SELECT 1 FROM OA_FlowDetail WHERE ObjID = 1);

-- The results an approval record offers: a passed step ("通过") lets the flow go on.
INSERT INTO Pub_TypeList (ID, Code, Name, OrderNo, GridType, ParentID)
SELECT COALESCE(MAX(ID), 0) + 1, 'AuthResult', '审批结果', 0, 12, 0 FROM Pub_TypeList
WHERE NOT EXISTS (SELECT 1 FROM Pub_TypeList WHERE Code = 'AuthResult');
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo)
SELECT (SELECT COALESCE(MAX(ID), 0) FROM Pub_TypeDetail) + S.OrderNo, L.ID, S.Name, S.OrderNo
FROM Pub_TypeList AS L,
    (SELECT 1 AS OrderNo, '通过' AS Name UNION ALL SELECT 2, '未通过') AS S
WHERE L.Code = 'AuthResult' AND NOT EXISTS (SELECT 1 FROM Pub_TypeDetail AS D WHERE D.ObjID = L.ID);
