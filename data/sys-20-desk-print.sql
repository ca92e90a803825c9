-- The consumption bills of the front desk (hotel, catering, entertainment) show when the bill was
-- opened, date and time, in a locked text box; their header columns are made wide enough for it.
-- Conventions are in data/README.md. This file is never edited once landed.

UPDATE OrderList SET ColWidth = 2200 WHERE ID IN (2103, 2203, 2403);
