-- The line grids of the seeded bill kinds, second step.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Every seeded kind has a line layout of its own (90000 + its ID), while the pop-up menus of the
-- line grid follow the built-in line grid kinds: 28 the stocktaking lines, 7 fee lines. A layout
-- names the built-in kind it stands for in BaseGridType; 0 means it is a kind of its own (goods
-- lines).
ALTER TABLE GridList ADD BaseGridType INTEGER DEFAULT 0;

UPDATE GridList SET BaseGridType = 28 WHERE GridType = 90056;
UPDATE GridList SET BaseGridType = 7
WHERE GridType IN (90061, 90062, 90063, 90064, 90071, 90081, 90101, 92451, 92453, 94831, 94841, 94871, 94881);

-- The goods lines are keyed by the line table's own columns: the goods code and name cells are
-- "CLCode" and "CLName", as the typing rules and the goods chooser expect.
UPDATE GridDisp SET Key = 'CLCode'
WHERE Key = 'Code' AND GridType IN (90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008, 90009, 90010,
    90031, 90033, 90035, 90036, 90042, 90043, 90044, 90045, 90051, 90052, 90053, 90054, 90055, 90056,
    90057, 90058, 94702, 94703, 94704);
UPDATE GridDisp SET Key = 'CLName'
WHERE Key = 'Name' AND GridType IN (90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008, 90009, 90010,
    90031, 90033, 90035, 90036, 90042, 90043, 90044, 90045, 90051, 90052, 90053, 90054, 90055, 90056,
    90057, 90058, 94702, 94703, 94704);

-- Unit prices are not added up in the total row under the lines (only numeric columns are).
UPDATE GridDisp SET DataType = 0
WHERE Key = 'Price' AND GridType IN (90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008, 90009, 90010,
    90031, 90033, 90035, 90036, 90042, 90043, 90044, 90045, 90051, 90052, 90053, 90054, 90055, 90056,
    90057, 90058, 94702, 94703, 94704);

-- The stocktaking lines: book quantity, counted quantity (typed) and the difference that the
-- bill books into stock. The book quantity is no column of the line table (DBNotExist).
UPDATE GridDisp SET OrderNo = 5, Name = '账面数量', Caption = '账面数量', Key = 'QMAmount', EditType = 'tpRead', DBNotExist = 1
WHERE GridType = 90056 AND Key = 'PDAmount';
UPDATE GridDisp SET OrderNo = 7, Name = '盈亏数量', Caption = '盈亏数量', EditType = 'tpRead'
WHERE GridType = 90056 AND Key = 'Amount';
UPDATE GridDisp SET OrderNo = 8 WHERE GridType = 90056 AND Key = 'Price';
UPDATE GridDisp SET OrderNo = 9 WHERE GridType = 90056 AND Key = 'SumP';
UPDATE GridDisp SET OrderNo = 10 WHERE GridType = 90056 AND Key = 'Remark';
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (90056, 6, 'PDAmount', '盘点数量', '盘点数量', 900, 5, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0);
