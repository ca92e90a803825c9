-- The member's stored-value page and the payment form it opens are numbered in the members'
-- range of record types (3001-3998), where an owner is a member: 3002. (3001 stays the member
-- list's own layout, which the member pickers show.) The page keeps its columns and the form its
-- fields; the form offers the stored-value slip for printing. Template ID 9302.
UPDATE DBTblList SET ID = 3002, GridType = 3002, ParentPath = '资料', RptFileName = '会员储值单.tab' WHERE ID = 2692;
UPDATE DBTblField SET ObjID = 3002, GridType = 3002 WHERE ObjID = 2692;
UPDATE GridList SET GridType = 3002 WHERE GridType = 2692;
UPDATE GridDisp SET GridType = 3002 WHERE GridType = 2692;
UPDATE TabPropInfo SET GridType = 3002 WHERE GridType = 2692;
INSERT INTO DBTblDftRpt (ID, ObjID, FileName, Name, OrderNo) VALUES (9302, 3002, '会员储值单.tab', '会员储值单', 1);
