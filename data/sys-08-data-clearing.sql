-- The groups of business tables that data clearing offers in edition 14, in the
-- format "group:table|table;" (every group ends with ";"). Bills take their lines,
-- review opinions and cost history along; bill-number counters stay.
-- Conventions are in data/README.md. This file is never edited once landed.
UPDATE SoftParm SET TableList =
    '单据数据:JXC_Order|JXC_OrderCJB|JXC_IOCK|JXC_IOCKCJB|JXC_IOCKCJBAnti|JXC_SFB|JXC_SFDetail|JXC_SQD|JXC_SQDetail|JXC_OrderAuth|SC_JHD|SC_JGD|SC_JGDetail|SC_FYD|SC_FYDetail|SC_YSD|SC_YSDetail|CW_Cert|CW_CertDetail|JXC_CostLog;'
    || '库存数据:JXC_CKCJB|JXC_CKCJBPH;'
    || '商品资料:SC_BOM|Pub_CJPrice|Pub_CJImg|Pub_CJB;'
    || '往来单位:Pub_Customer|Pub_Vender;'
    || '会员资料:Member;'
    || '系统日志:Sys_Log;'
WHERE SoftID = 14;
