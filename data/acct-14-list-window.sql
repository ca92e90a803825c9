-- What the list windows of partners, members and employees read: the group tables of their
-- trees (a root and two levels each), the employee table, the columns the searches and the
-- duplicate finder look at, the views that carry each row's group code and name, and the
-- dictionaries the navigation trees offer.
-- This file is never edited once landed.

-- Dictionaries can be grouped under one another (Pub_TypeList.ParentID comes with the
-- dictionary definitions); the navigation tree orders its branches so.

CREATE TABLE Pub_CusGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_Pub_CusGroup_ParentID ON Pub_CusGroup (ParentID);

CREATE TABLE Pub_VenGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_Pub_VenGroup_ParentID ON Pub_VenGroup (ParentID);

CREATE TABLE Mem_Group (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_Mem_Group_ParentID ON Mem_Group (ParentID);

CREATE TABLE RS_EmpGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_RS_EmpGroup_ParentID ON RS_EmpGroup (ParentID);

-- Employees. NewDepartMent and HeadShip are the current department and post; ZZState "在职" or
-- "离职"; WorkYears and Age follow RZDate and Birthday. AuthGrade above 0 marks an approver.
CREATE TABLE RS_Employee (
    ID INTEGER NOT NULL PRIMARY KEY,
    GroupID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    SName CITEXT COLLATE zhci,
    Sex CITEXT COLLATE zhci DEFAULT '',
    NewDepartMent CITEXT COLLATE zhci DEFAULT '',
    HeadShip CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    MobileTel CITEXT COLLATE zhci DEFAULT '',
    Mobile CITEXT COLLATE zhci DEFAULT '',
    Email CITEXT COLLATE zhci DEFAULT '',
    ZZState CITEXT COLLATE zhci DEFAULT '在职',
    RZDate TIMESTAMP,
    LZDate TIMESTAMP,
    Birthday TIMESTAMP,
    WorkYears INTEGER DEFAULT 0,
    Age INTEGER DEFAULT 0,
    AuthGrade INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_RS_Employee_Code ON RS_Employee (Code);
CREATE INDEX ix_RS_Employee_GroupID ON RS_Employee (GroupID);

-- The columns the searches and the duplicate finder read.
ALTER TABLE Pub_Customer ADD Mobile CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Customer ADD Email CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Customer ADD CorpName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Customer ADD CusType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Vender ADD Mobile CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Vender ADD Email CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_Vender ADD CorpName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Member ADD Mobile CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Member ADD Email CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Member ADD CorpName CITEXT COLLATE zhci DEFAULT '';

-- Each row with its group's code and name.
CREATE VIEW v_Pub_Customer AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM Pub_Customer M LEFT JOIN Pub_CusGroup G ON G.ID = M.GroupID;
CREATE VIEW v_Member AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM Member M LEFT JOIN Mem_Group G ON G.ID = M.GroupID;
CREATE VIEW v_RS_Employee AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM RS_Employee M LEFT JOIN RS_EmpGroup G ON G.ID = M.GroupID;

-- The group trees a fresh set starts with.
INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '00', '所有客户', 0);
INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (2, 1, '01', '批发客户', 1);
INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (3, 1, '02', '零售客户', 2);
INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (4, 2, '0101', '本地批发', 1);
INSERT INTO Pub_CusGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 2, '0102', '外地批发', 2);
INSERT INTO Pub_VenGroup (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '00', '所有供应商', 0);
INSERT INTO Pub_VenGroup (ID, ParentID, Code, Name, OrderNo) VALUES (2, 1, '01', '生产厂家', 1);
INSERT INTO Pub_VenGroup (ID, ParentID, Code, Name, OrderNo) VALUES (3, 1, '02', '经销商', 2);
INSERT INTO Pub_VenGroup (ID, ParentID, Code, Name, OrderNo) VALUES (4, 2, '0101', '本地厂家', 1);
INSERT INTO Pub_VenGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 2, '0102', '外地厂家', 2);
INSERT INTO Mem_Group (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '00', '所有会员', 0);
INSERT INTO Mem_Group (ID, ParentID, Code, Name, OrderNo) VALUES (2, 1, '01', '普通会员', 1);
INSERT INTO Mem_Group (ID, ParentID, Code, Name, OrderNo) VALUES (3, 1, '02', '贵宾会员', 2);
INSERT INTO Mem_Group (ID, ParentID, Code, Name, OrderNo) VALUES (4, 3, '0201', '金卡会员', 1);
INSERT INTO Mem_Group (ID, ParentID, Code, Name, OrderNo) VALUES (5, 3, '0202', '银卡会员', 2);
INSERT INTO RS_EmpGroup (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '00', '所有部门', 0);
INSERT INTO RS_EmpGroup (ID, ParentID, Code, Name, OrderNo) VALUES (2, 1, '01', '业务部门', 1);
INSERT INTO RS_EmpGroup (ID, ParentID, Code, Name, OrderNo) VALUES (3, 1, '02', '管理部门', 2);
INSERT INTO RS_EmpGroup (ID, ParentID, Code, Name, OrderNo) VALUES (4, 2, '0101', '销售组', 1);
INSERT INTO RS_EmpGroup (ID, ParentID, Code, Name, OrderNo) VALUES (5, 2, '0102', '采购组', 2);

-- The navigation dictionary of customer kinds (column CusType).
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType, ParentID) VALUES (2601, 'CusType', '客户类型', '', '', 0, 2601, 12, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (2601, 2601, '批发客户', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (2602, 2601, '零售客户', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (2603, 2601, '代理商', 3, 0, 0);
