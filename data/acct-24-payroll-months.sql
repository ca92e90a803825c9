-- The payroll months of the payroll account sets (GZ_ZTB): the employees of each set, its months
-- and one payroll line per employee and month.
-- Conventions are in data/README.md. This file is never edited once landed.

-- A set holds at most one month per year and month. IsDft marks the month whose lines a new
-- month copies its items from; IsJZ marks a closed month. QQDays: the working days of the month.
CREATE TABLE GZ_GZZT (
    ID INTEGER NOT NULL PRIMARY KEY,
    ZTID INTEGER NOT NULL DEFAULT 0,
    Name CITEXT COLLATE zhci DEFAULT '',
    GZDate TIMESTAMP,
    GZYear INTEGER NOT NULL DEFAULT 0,
    GZMonth INTEGER NOT NULL DEFAULT 0,
    GZDays INTEGER DEFAULT 0,
    QQDays NUMERIC(14,2),
    IsDft SMALLINT DEFAULT 0,
    IsJZ SMALLINT DEFAULT 0,
    OrderNo INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ux_GZ_GZZT_Month ON GZ_GZZT (ZTID, GZYear, GZMonth);

-- The employees (RS_Employee.ID) of a set.
CREATE TABLE GZ_ZTRYB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ZTID INTEGER NOT NULL DEFAULT 0,
    EmpID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_GZ_ZTRYB_ZTID ON GZ_ZTRYB (ZTID, EmpID);

-- One line per employee of a month (ObjID = GZ_GZZT.ID). The items are amounts in yuan with two
-- decimals, read by the program as whole fen; a new line leaves them empty.
CREATE TABLE GZ_GZDetail (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    EmpID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    QQDays NUMERIC(14,2),
    CQDays NUMERIC(14,2),
    JBGZ NUMERIC(14,2),
    JJ NUMERIC(14,2),
    BT NUMERIC(14,2),
    KK NUMERIC(14,2),
    SDS NUMERIC(14,2),
    YFGZ NUMERIC(14,2),
    Sum NUMERIC(14,2),
    SJ NUMERIC(14,2),
    Signer CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_GZ_GZDetail_ObjID ON GZ_GZDetail (ObjID, EmpID);
