-- The cost history's rows of a bill are found through the bill's index and a goods' latest row
-- through the goods' index by ID, so the index by goods and bill serves no lookup; every
-- cost-carrying bill wrote an entry to it for each of its goods while its goods were locked.
DROP INDEX IF EXISTS ix_JXC_CostLog_CLCode_BillCode;
