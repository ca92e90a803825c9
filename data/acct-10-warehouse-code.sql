-- Warehouses carry a code beside their name; the stock texts and the warehouse list read it.
ALTER TABLE JXC_CK ADD COLUMN Code CITEXT COLLATE zhci;
