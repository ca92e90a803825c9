-- Indexes the set statements of the equipment statistics and the hotel analyses read by.

-- The statistics sum a period of the daily figures and of the costs.
CREATE INDEX ix_Equip_Days_DateN ON Equip_Days (DateN);
CREATE INDEX ix_Equip_Days_MonthN ON Equip_Days (MonthN);
CREATE INDEX ix_Equip_FY_TJDate ON Equip_FY (TJDate);

-- The hotel analyses read one day or one month of the bills by their dates.
CREATE INDEX ix_Hotel_BKKD_BillDate ON Hotel_BKKD (BillDate);
CREATE INDEX ix_Hotel_BKKD_EndDate ON Hotel_BKKD (EndDate);
CREATE INDEX ix_Hotel_BKKD_YDLKDate ON Hotel_BKKD (YDLKDate);
