-- The front desk's consumption lines take a goods code typed into their code column (a new line
-- only: a stored line keeps its goods), as the goods lines of a bill do.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE GridDisp SET EditType = 'tpText' WHERE GridType = 4271 AND Key = 'Code';
