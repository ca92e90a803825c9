-- Lookups a bill save makes, kept bounded by the bill instead of the size of the account set.
--
-- Bill numbers: the unique indexes on Code cover numbered rows only (Code <> ''), which a look-up
-- by a bound number cannot use; a plain index on Code serves every "WHERE Code = ?".
CREATE INDEX ix_JXC_Order_Code ON JXC_Order (Code);
CREATE INDEX ix_JXC_IOCK_Code ON JXC_IOCK (Code);
CREATE INDEX ix_JXC_SFB_Code ON JXC_SFB (Code);
CREATE INDEX ix_JXC_SQD_Code ON JXC_SQD (Code);
CREATE INDEX ix_SC_JHD_Code ON SC_JHD (Code);
CREATE INDEX ix_SC_JGD_Code ON SC_JGD (Code);
CREATE INDEX ix_SC_FYD_Code ON SC_FYD (Code);
CREATE INDEX ix_SC_YSD_Code ON SC_YSD (Code);
CREATE INDEX ix_CW_Cert_Code ON CW_Cert (Code);

-- A partner's totals are summed over that partner's bills and payments.
CREATE INDEX ix_JXC_IOCK_CustomerCode ON JXC_IOCK (CustomerCode);
CREATE INDEX ix_JXC_SFB_CustomerCode ON JXC_SFB (CustomerCode);

-- A processing plan's quantity put into processing is summed over the orders made from it.
CREATE INDEX ix_SC_JGD_RelBillCode ON SC_JGD (RelBillCode);
