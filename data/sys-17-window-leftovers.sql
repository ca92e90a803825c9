-- What the bill, list and record windows still needed of the system database.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Price-adjustment lines: the goods' sale price as it was (read only) beside the new one typed.
UPDATE GridDisp SET OrderNo = 10 WHERE GridType = 90054 AND Key = 'Remark';
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (90054, 8, 'SalePrice', '原售价', '原售价', 1000, 0, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (90054, 9, 'PriceNew', '新售价', '新售价', 1000, 0, 7, '#,##0.00', 0, 0, '', 0, 'tpEdit', 0, 0);

-- Requirement lines name whom each line went to; the bill counts as shared out once all do,
-- which its own query list shows.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (90007, 11, 'CusText5', '分配给', '分配给', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (810007, 'JXC_Order', '物资需求单查询', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT 810007, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC
FROM GridDisp WHERE GridType = 810000 AND OrderNo <= 11;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT 810007, 12, 'DDState', '分配状态', '分配状态', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0;
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT 810007, 13, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC
FROM GridDisp WHERE GridType = 810000 AND OrderNo = 12;
UPDATE OrderList SET GridType = 810007 WHERE ID = 7;

-- The customer list paints each row in the colour its customer type has in the dictionary.
UPDATE GridDisp SET FlagC = 1 WHERE GridType = 2601 AND Key = 'CusType';

-- A purchase receipt's contract number is picked from its dictionary.
UPDATE OrderField SET HasButton = 1 WHERE ID = 3108;
