-- The print templates of the reports as a TypeList row: the dictionary editor lists the report
-- tree (AnlyList) on its left and the templates of the chosen report (AnlyDftRptFile, ObjID = the
-- report's ID) in the template grid kind on its right.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO TypeList (ID, Code, Name, TableName, TableGroup, GridType, GridTypeG, GridTypeCmb, ParentKey, ViewName) VALUES
    (28, 'RPTDFT', '缺省报表', 'AnlyDftRptFile', 'AnlyList', 116, 0, 0, '', '');
