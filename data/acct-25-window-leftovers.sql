-- What the bill, list and record windows still needed of the account set.
-- Conventions are in data/README.md. This file is never edited once landed.

-- A price-adjustment line keeps the new sale price it gave its goods.
ALTER TABLE JXC_IOCKCJB ADD PriceNew DOUBLE PRECISION DEFAULT 0;
