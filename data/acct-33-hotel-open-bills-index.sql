-- The hotel's day analysis counts the bills still open, all of them or by their planned
-- departure; they are few among the years of departed bills and have an index of their own.
CREATE INDEX ix_Hotel_BKKD_Open_YDLKDate ON Hotel_BKKD (YDLKDate) WHERE RZState = '正在消费';
