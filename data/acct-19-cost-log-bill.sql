-- Deleting a bill removes its cost history by the bill's number alone; the index on goods and
-- number cannot serve that, so the delete would read the cost history of every goods.
CREATE INDEX ix_JXC_CostLog_BillCode ON JXC_CostLog (BillCode);
