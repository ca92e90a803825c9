-- The lines of payment requisitions as the source-bill picker and the payment bill read them:
-- each names the bill it asks to pay (RelBillCode, RelOrderType).
-- Conventions are in data/README.md. This file is never edited once landed.

CREATE VIEW v_JXC_SQDetail AS
    SELECT * FROM JXC_SQDetail;

-- The production workshop of production bills, which the picker filters their sources by.
ALTER TABLE SC_JHD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_JGD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_FYD ADD SCCJ CITEXT COLLATE zhci;
ALTER TABLE SC_YSD ADD SCCJ CITEXT COLLATE zhci;
-- The quantity of a sales order line already put into processing orders.
ALTER TABLE JXC_OrderCJB ADD YXDAmount DOUBLE PRECISION DEFAULT 0;
