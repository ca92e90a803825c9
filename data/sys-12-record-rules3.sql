-- Record printing: the asset scrapping form prints through a template of its own in the report
-- sub-folder "资料" (data/report/资料, written by scripts/make-record-templates.py), like the other record types with input fields.
-- Template IDs: 9320-9329.

UPDATE DBTblList SET ParentPath = '资料' WHERE ID = 5010;
UPDATE DBTblList SET RptFileName = '资产清理.tab' WHERE ID = 5010;
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9321, 5010, '资产清理.tab', '资产清理', 1);
