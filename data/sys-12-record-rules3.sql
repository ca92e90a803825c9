-- Record printing: the stored-value record and the asset scrapping form print through templates
-- of their own in the report sub-folder "资料" (data/report/资料, written by
-- scripts/make-record-templates.py), like the other record types with input fields.
-- Template IDs: 9320-9329.

UPDATE DBTblList SET ParentPath = '资料' WHERE ID IN (2692, 5010);
UPDATE DBTblList SET RptFileName = '储值记录.tab' WHERE ID = 2692;
UPDATE DBTblList SET RptFileName = '资产清理.tab' WHERE ID = 5010;
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9320, 2692, '储值记录.tab', '储值记录', 1);
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9321, 5010, '资产清理.tab', '资产清理', 1);
