-- Account-set template ("tmpqx.sys" and the server template): version,
-- parameters, users, rights, operation log and company data.
-- This file is never edited once landed.

-- Database version of the account set; the row with the highest DBVer counts.
CREATE TABLE Sys_DBInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    DBVer INTEGER NOT NULL DEFAULT 0
);

-- Account-set parameters, one row per Code. ID is not unique (rows added by
-- code lookups keep the default 0), so Code is the key. Value holds numbers,
-- field lists, dates, paths and names alike, hence text.
CREATE TABLE Pub_ParmSet (
    ParentID INTEGER DEFAULT 0,
    ID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    Value TEXT DEFAULT '0',
    IsSys INTEGER DEFAULT 0
);

-- Users, and in the ordinary mode also user groups (rows with children,
-- top rows have ParentID 0). Pwd holds the password hash. UserName and Grade
-- belong to the older user-list layout that the simple user dialog shows.
CREATE TABLE Sys_Users (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci NOT NULL UNIQUE,
    Pwd VARCHAR(255),
    ParentID INTEGER DEFAULT 0,
    IsGroup INTEGER DEFAULT 0,
    PermID INTEGER DEFAULT 0,
    UserAuthID INTEGER DEFAULT 0,
    IsTemp INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    GroupID INTEGER DEFAULT 0,
    AuthGrade INTEGER DEFAULT 0,
    UserName CITEXT COLLATE zhci,
    Grade INTEGER DEFAULT 0
);

CREATE INDEX ix_Sys_Users_ParentID ON Sys_Users (ParentID);

-- User groups, which also serve as departments. Laid out like every group
-- table of the group-tree service.
CREATE TABLE Sys_UGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    RelKey VARCHAR(255)
);

CREATE INDEX ix_Sys_UGroup_ParentID ON Sys_UGroup (ParentID);

-- Permission groups: in permission-group mode a user takes the rights of
-- the group named by Sys_Users.PermID.
CREATE TABLE Sys_PermGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    RelKey VARCHAR(255)
);

CREATE INDEX ix_Sys_PermGroup_ParentID ON Sys_PermGroup (ParentID);

-- The command tree that rights are given for. Code is the command id,
-- 0 for a group of commands. PermString is the default permission string.
CREATE TABLE Sys_Roles (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    PermString VARCHAR(50),
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_Sys_Roles_ParentID ON Sys_Roles (ParentID, OrderNo);

-- Stored rights, one row per key holder and role: command rights, report
-- rights (RoleID 100000 + edition) and group rights (group base id + edition).
-- In the ordinary mode rows are added without an ID, so the table numbers them.
CREATE TABLE Sys_Permission (
    ID AUTOID,
    UserID INTEGER NOT NULL DEFAULT 0,
    RoleID INTEGER NOT NULL DEFAULT 0,
    PermString TEXT,
    IsRpt SMALLINT DEFAULT 0,
    PermID INTEGER DEFAULT 0,
    CONSTRAINT uq_Sys_Permission_UserRole UNIQUE (UserID, RoleID)
);

-- Operation log and the login records of the runs (BillCode = the run's
-- start time). Rows are added without an ID, so the table numbers them.
-- Resultion is the text '1' or '0'. The writer sets OccurTime itself:
-- a default would need an engine function and the engines disagree on time zones.
CREATE TABLE Sys_Log (
    ID AUTOID,
    BillCode CITEXT COLLATE zhci,
    Action CITEXT COLLATE zhci,
    Operation CITEXT COLLATE zhci,
    LoginUserName CITEXT COLLATE zhci,
    ComputerName VARCHAR(100),
    ComputerIP VARCHAR(50),
    ComputerUser VARCHAR(100),
    OccurTime TIMESTAMP,
    Resultion VARCHAR(10),
    TJYear INTEGER DEFAULT 0,
    TJMonth INTEGER DEFAULT 0,
    FlagL INTEGER DEFAULT 0,
    FlagO INTEGER DEFAULT 0
);

CREATE INDEX ix_Sys_Log_OccurTime ON Sys_Log (OccurTime);
CREATE INDEX ix_Sys_Log_BillCode ON Sys_Log (BillCode);
CREATE INDEX ix_Sys_Log_User ON Sys_Log (LoginUserName, TJYear, TJMonth);

-- Company data and other named values; every row reaches printing as the
-- parameter "l_" + lower-case Code, so codes must not repeat in any case.
CREATE TABLE Sys_Info (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci NOT NULL UNIQUE,
    Name CITEXT COLLATE zhci,
    IsOrg SMALLINT DEFAULT 0,
    Cont CITEXT COLLATE zhci
);
