-- The equipment records of the rental and equipment editions: inspections and uses of assets
-- (master rows; their lines are Equip_JYJLD and Equip_SYD), the unit of a running period, the
-- plans an inspection picks from, and the commands of the asset lists in the editions' trees.
-- Conventions are in data/README.md. This file is never edited once landed.

-- An inspection of one or more assets: the day, the state it leaves the assets in and the plan
-- it carries out when it was started from one.
CREATE TABLE Equip_JYJLM (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    JYDate TIMESTAMP,
    JYState CITEXT COLLATE zhci DEFAULT '',
    RelID INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT,
    Version INTEGER DEFAULT 0,
    EditMan CITEXT COLLATE zhci DEFAULT '',
    EditTime TIMESTAMP
);

-- A use of assets: its period, department and project; the lines name the assets.
CREATE TABLE Equip_SYM (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    SYBeginDate TIMESTAMP,
    SYEndDate TIMESTAMP,
    UseDepartMent CITEXT COLLATE zhci DEFAULT '',
    ProjName CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT,
    Version INTEGER DEFAULT 0,
    EditMan CITEXT COLLATE zhci DEFAULT '',
    EditTime TIMESTAMP
);

-- The inspection dates of an asset are read from the inspections saved by the record entry.
DROP VIEW v_Equip_JYJLD;
CREATE VIEW v_Equip_JYJLD AS SELECT D.ID, D.PID, D.ObjID, D.RelID, D.ZSCode, D.JYResult, M.JYDate, M.JYState
    FROM Equip_JYJLD D INNER JOIN Equip_JYJLM M ON M.ID = D.PID;

-- The inspection plans an inspection's lines are picked from, with their asset.
CREATE VIEW v_Equip_JYJH AS
SELECT P.ID, P.ObjID, P.ID AS RelID, P.Code AS PlanCode, P.Name AS PlanName, E.Code, E.Name, P.Period, P.PeriodUnit,
    P.DateL, P.DateN, P.JHState
FROM Equip_JYJH AS P LEFT JOIN EquipMent AS E ON E.ID = P.ObjID;

-- A running period is counted in hours or kilometres.
ALTER TABLE Equip_YX ADD PeriodUnit CITEXT COLLATE zhci DEFAULT '';

-- The equipment records several workstations edit carry a version like the other records.
ALTER TABLE Equip_WX ADD Version INTEGER DEFAULT 0;
ALTER TABLE Equip_WX ADD EditMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_WX ADD EditTime TIMESTAMP;
ALTER TABLE Equip_JYJH ADD Version INTEGER DEFAULT 0;
ALTER TABLE Equip_JYJH ADD EditMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_JYJH ADD EditTime TIMESTAMP;
ALTER TABLE Equip_WXJH ADD Version INTEGER DEFAULT 0;
ALTER TABLE Equip_WXJH ADD EditMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_WXJH ADD EditTime TIMESTAMP;
ALTER TABLE Equip_YX ADD Version INTEGER DEFAULT 0;
ALTER TABLE Equip_YX ADD EditMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_YX ADD EditTime TIMESTAMP;

-- The asset lists' batch jobs in the rental and equipment editions' trees, beside the daily rent
-- of the rental edition: scrapping expired assets and generating an asset's units.
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES
    (89302, 8909, 1467, '自动报废', 'XXXXXXXXXX', 101),
    (89303, 8909, 1829, '自动生成资产明细', 'XXXXXXXXXX', 102),
    (95301, 9509, 1467, '自动报废', 'XXXXXXXXXX', 101),
    (95302, 9509, 1829, '自动生成附属设备', 'XXXXXXXXXX', 102);

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.ID IN (89302, 89303, 95301, 95302)
ORDER BY R.ID;
