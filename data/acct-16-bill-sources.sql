-- The source-bill picker reads the lines of payment requisitions through v_JXC_SQDetail (each
-- names the bill it asks to pay, RelBillCode and RelOrderType); the view is made with the bill
-- print data.
-- Conventions are in data/README.md. This file is never edited once landed.

-- The production workshop of production bills, which the picker filters their sources by.
ALTER TABLE SC_JHD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_JGD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_FYD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_YSD ADD SCCJ CITEXT COLLATE zhci;
-- The quantity of a sales order line already put into processing orders.
ALTER TABLE JXC_OrderCJB ADD YXDAmount DOUBLE PRECISION DEFAULT 0;
