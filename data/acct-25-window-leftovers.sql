-- What the bill, list and record windows still needed of the account set.
-- Conventions are in data/README.md. This file is never edited once landed.

-- A price-adjustment line keeps the new sale price it gave its goods.
ALTER TABLE JXC_IOCKCJB ADD PriceNew DOUBLE PRECISION DEFAULT 0;

-- Contract numbers are picked from a dictionary of their own.
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (2701, 'HTCode', '合同编号', '', '', 0, 2701, 12);

-- Addresses are a tree of regions.
UPDATE Pub_TypeList SET IsTree = 1 WHERE ID = 13;
