-- The receivables and payables list their bills of one kind by partner, then date, a page at a
-- time. Without an index in that order PostgreSQL serves the order by walking the partner-code
-- index over the bills of every kind and reads the whole table for the first page; with it the
-- first page reads about as many entries as it shows. SQLite keeps its plan through the kind's
-- dates, which it also takes for a short period, so the index is made on PostgreSQL only.
CREATE INDEX ix_JXC_IOCK_OrderType_Partner ON JXC_IOCK (OrderType, CustomerCode, Customer, Vender, BillDate, ID);
