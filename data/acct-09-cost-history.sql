-- What each cost-carrying bill did to the moving average cost of a goods, so that saving the
-- bill again starts from the cost it found, and deleting or voiding the latest such bill puts
-- that cost back. This file is never edited once landed.

-- One row per bill and goods: CostBefore is the goods' cost when the bill first moved it,
-- CostAfter the cost the bill left. The highest ID of a goods is its latest cost-carrying bill.
CREATE TABLE JXC_CostLog (
    ID AUTOID,
    CLCode CITEXT COLLATE zhci NOT NULL DEFAULT '',
    BillCode CITEXT COLLATE zhci NOT NULL DEFAULT '',
    OrderType INTEGER DEFAULT 0,
    CostBefore DOUBLE PRECISION DEFAULT 0,
    CostAfter DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX ix_JXC_CostLog_CLCode_BillCode ON JXC_CostLog (CLCode, BillCode);
