-- The system-log viewer (grid kind 110): the time column is wide enough for the whole
-- "yyyy-MM-dd hh:mm:ss" text.
-- This file is never edited once landed.
UPDATE GridDisp SET Width = 2400 WHERE GridType = 110 AND Key = 'OccurTime' AND Width < 2400;
