-- Every stored bill line writes each index of the stock line table. The number index and the goods
-- index are the leading columns of the number-goods-warehouse and goods-warehouse indexes, which
-- serve every look-up by number or by goods as well, so the two are dropped.
DROP INDEX IF EXISTS ix_JXC_IOCKCJB_BillCode;
DROP INDEX IF EXISTS ix_JXC_IOCKCJB_CLCode;
