-- Record printing: the record types of the lists keep their print templates in the report
-- sub-folder "资料" (data/report/资料, written by scripts/make-record-templates.py), and the
-- member card change offers one too.
-- Template IDs: 9310-9319.

UPDATE DBTblList SET ParentPath = '资料' WHERE ID IN (2601, 2602, 2603, 2607, 3001, 3008);
UPDATE DBTblList SET RptFileName = '会员卡换卡.tab' WHERE ID = 3008;
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9310, 3008, '会员卡换卡.tab', '会员卡换卡', 1);
