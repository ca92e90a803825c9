-- The cost history is looked up by goods for its latest bill (the highest ID), when a bill's cost
-- is undone, and by bill when a bill is deleted; both stay bounded by the rows they find instead of
-- walking every cost-carrying bill of the goods or of the account set.
CREATE INDEX ix_JXC_CostLog_CLCode_ID ON JXC_CostLog (CLCode, ID);
CREATE INDEX ix_JXC_CostLog_BillCode ON JXC_CostLog (BillCode);
