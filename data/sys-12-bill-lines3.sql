-- The line grids of the seeded bill kinds, third step: voucher lines.
-- Conventions are in data/README.md. This file is never edited once landed.

-- A voucher line names its account by code and name and carries its own memo; the columns are
-- keyed by the voucher-line columns of CW_CertDetail, so a voucher stores and reopens its lines
-- and the account and memo choosers fill the right cells.
UPDATE GridDisp SET Key = 'CertMemo', EditType = 'tpButtonEdit' WHERE GridType = 95101 AND Key = 'Remark';
UPDATE GridDisp SET Key = 'SubCode' WHERE GridType = 95101 AND Key = 'SubjectCode';
UPDATE GridDisp SET Key = 'SubName', EditType = 'tpButtonEdit' WHERE GridType = 95101 AND Key = 'SubjectName';
