-- The movement each cost-carrying bill last applied to a goods' moving average cost (signed
-- quantity and value, as the bill's lines stood), so that saving an older bill again takes its
-- old movement out of today's cost and puts the new one in. Rows logged before these columns
-- existed hold Null. This file is never edited once landed.
ALTER TABLE JXC_CostLog ADD COLUMN MoveQty DOUBLE PRECISION;
ALTER TABLE JXC_CostLog ADD COLUMN MoveValue DOUBLE PRECISION;
