-- The asset record's quantity is the asset's quantity (Amount, "数量"), as the asset list shows it
-- and as the registration types enter it; the registered quantity (AmountDJ) follows it on every
-- save. Entered as the registered quantity itself, the typed figure was overwritten by the
-- quantity the record did not show, 0 for a new asset.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE DBTblField SET Code = 'Amount', Title = '数量', Field = 'Amount', Name = '数量' WHERE ID = 510106;

-- An inspection or maintenance plan takes part in the reminders and is carried forward only in a
-- state other than "结束": its state is chosen when it is entered, not left to the stored 0.
UPDATE DBTblField SET "NotNull" = 1 WHERE ID IN (602104, 602504);
