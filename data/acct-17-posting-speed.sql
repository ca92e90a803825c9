-- The stock check before a save reads the stock row less what the bill's own stored lines of that
-- goods and warehouse move. Found by the bill's number, goods and warehouse together, those lines
-- are reached directly; the planner would otherwise walk every movement of the goods (SQLite
-- prefers the goods-and-warehouse index, PostgreSQL intersects the number and goods indexes).
CREATE INDEX ix_JXC_IOCKCJB_BillCode_CLCode_CKName ON JXC_IOCKCJB (BillCode, CLCode, CKName);
