-- The set-up modes of the designers: the print templates of the reports as a TypeList row, and
-- the grid groups of the metadata designer's template set-up.
-- Conventions are in data/README.md. This file is never edited once landed.

-- 28: the dictionary editor lists the report tree (AnlyList) on its left and the templates of the
-- chosen report (AnlyDftRptFile, ObjID = the report's ID) in the template grid kind on its right.
INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb, ParentKey, ViewName) VALUES
    (28, 'RPTDFT', '缺省报表', 'AnlyDftRptFile', 'AnlyList', 116, 0, 0, '', '');

-- The grid groups that the designer's template set-up lists as its categories: one per edition
-- category of the record types, named as the category.
CREATE TABLE GridGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

INSERT INTO GridGroup (ID, Name, OrderNo) SELECT SoftID, Name, SoftID FROM SoftParm;
