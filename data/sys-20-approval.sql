-- The bill window's side grid of review opinions and approval steps (grid kind 92): the time an
-- opinion was written stands beside its writer instead of after every other column. Conventions
-- are in data/README.md. This file is never edited once landed.

UPDATE GridDisp SET OrderNo = CASE Key
        WHEN 'BillCode' THEN 1
        WHEN 'AuthMan' THEN 2
        WHEN 'AuthDate' THEN 3
        WHEN 'AuthTime' THEN 4
        WHEN 'AuthResult' THEN 5
        WHEN 'AuthCont' THEN 6
        ELSE 7 END
    WHERE GridType = 92;

-- Member payments go through a flow: their list keeps each row's flow, unseen, so that ticked rows
-- can be submitted from it.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (3002, 8, 'FLowID', '流程', '流程', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- The times of opinions and steps show whole: with seconds beside the bill, to the minute in the
-- record dialog's history and the to-do lists.
UPDATE GridDisp SET Width = 2300 WHERE GridType = 92 AND Key IN ('AuthDate', 'AuthTime');
UPDATE GridDisp SET Width = 1900 WHERE GridType = 95 AND Key = 'AuthTime';
UPDATE GridDisp SET Width = 1900 WHERE GridType = 4213 AND Key IN ('AuthTime', 'FlowSDate', 'FlowEDate');
-- The to-do lists' step caption stands on one line.
UPDATE GridDisp SET Width = 900 WHERE GridType = 4213 AND Key = 'AuthStepNo';
