-- Every stored bill line writes each index of the stock line table. The number index and the goods
-- index are the leading columns of the number-goods-warehouse and goods-warehouse indexes, which
-- serve every look-up by number or by goods as well, so the two are dropped.
DROP INDEX IF EXISTS ix_JXC_IOCKCJB_BillCode;
DROP INDEX IF EXISTS ix_JXC_IOCKCJB_CLCode;

-- Every goods bill a partner takes sums the partner's payments of one kind. With the partner's
-- code alone beside the kind-and-date index, SQLite reads every payment of that kind in the set;
-- the partner and the kind together reach the partner's own payments, and the partner's code alone
-- is their leading column.
CREATE INDEX ix_JXC_SFB_CustomerCode_OrderType ON JXC_SFB (CustomerCode, OrderType);
DROP INDEX IF EXISTS ix_JXC_SFB_CustomerCode;
