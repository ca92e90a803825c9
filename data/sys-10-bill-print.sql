-- Print templates of the bill kinds: every kind prints through the template named after its
-- caption in the report sub-folder "单据" (the files come from data/report/单据 and the run
-- command installs them into the report folder). OrderDftRpt lists the templates a kind offers
-- in the bill window's template box, in OrderNo order; its IDs equal the kind's bill type.
-- Conventions are in data/README.md. This file is never edited once landed.

CREATE TABLE OrderDftRpt (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FileName VARCHAR(255),
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_OrderDftRpt_ObjID ON OrderDftRpt (ObjID, OrderNo);

UPDATE OrderList SET RptFileName = '采购订单.tab', ParentPath = '单据' WHERE ID = 1;
UPDATE OrderList SET RptFileName = '销售订单.tab', ParentPath = '单据' WHERE ID = 2;
UPDATE OrderList SET RptFileName = '销售报价单.tab', ParentPath = '单据' WHERE ID = 3;
UPDATE OrderList SET RptFileName = '采购计划单.tab', ParentPath = '单据' WHERE ID = 4;
UPDATE OrderList SET RptFileName = '采购报价单.tab', ParentPath = '单据' WHERE ID = 5;
UPDATE OrderList SET RptFileName = '生产订单.tab', ParentPath = '单据' WHERE ID = 6;
UPDATE OrderList SET RptFileName = '物资需求单.tab', ParentPath = '单据' WHERE ID = 7;
UPDATE OrderList SET RptFileName = '订单类型8.tab', ParentPath = '单据' WHERE ID = 8;
UPDATE OrderList SET RptFileName = '采购申请单.tab', ParentPath = '单据' WHERE ID = 9;
UPDATE OrderList SET RptFileName = '生产指令单.tab', ParentPath = '单据' WHERE ID = 10;
UPDATE OrderList SET RptFileName = '采购收货单.tab', ParentPath = '单据' WHERE ID = 31;
UPDATE OrderList SET RptFileName = '采购退货单.tab', ParentPath = '单据' WHERE ID = 33;
UPDATE OrderList SET RptFileName = '估计入库单.tab', ParentPath = '单据' WHERE ID = 35;
UPDATE OrderList SET RptFileName = '现款采购单.tab', ParentPath = '单据' WHERE ID = 36;
UPDATE OrderList SET RptFileName = '销售出库单.tab', ParentPath = '单据' WHERE ID = 41;
UPDATE OrderList SET RptFileName = '销售退货单.tab', ParentPath = '单据' WHERE ID = 42;
UPDATE OrderList SET RptFileName = '委托代销单.tab', ParentPath = '单据' WHERE ID = 43;
UPDATE OrderList SET RptFileName = '现款销售单.tab', ParentPath = '单据' WHERE ID = 44;
UPDATE OrderList SET RptFileName = '代销结算单.tab', ParentPath = '单据' WHERE ID = 45;
UPDATE OrderList SET RptFileName = '领料单.tab', ParentPath = '单据' WHERE ID = 51;
UPDATE OrderList SET RptFileName = '退料单.tab', ParentPath = '单据' WHERE ID = 52;
UPDATE OrderList SET RptFileName = '生产入库单.tab', ParentPath = '单据' WHERE ID = 53;
UPDATE OrderList SET RptFileName = '存货调价单.tab', ParentPath = '单据' WHERE ID = 54;
UPDATE OrderList SET RptFileName = '库存变更单.tab', ParentPath = '单据' WHERE ID = 55;
UPDATE OrderList SET RptFileName = '库存盘点单.tab', ParentPath = '单据' WHERE ID = 56;
UPDATE OrderList SET RptFileName = '库存调拨单.tab', ParentPath = '单据' WHERE ID = 57;
UPDATE OrderList SET RptFileName = '组装拆卸单.tab', ParentPath = '单据' WHERE ID = 58;
UPDATE OrderList SET RptFileName = '费用开支单.tab', ParentPath = '单据' WHERE ID = 61;
UPDATE OrderList SET RptFileName = '银行存取款单.tab', ParentPath = '单据' WHERE ID = 62;
UPDATE OrderList SET RptFileName = '其他收入单.tab', ParentPath = '单据' WHERE ID = 63;
UPDATE OrderList SET RptFileName = '单据类型64.tab', ParentPath = '单据' WHERE ID = 64;
UPDATE OrderList SET RptFileName = '采购付款单.tab', ParentPath = '单据' WHERE ID = 71;
UPDATE OrderList SET RptFileName = '销售收款单.tab', ParentPath = '单据' WHERE ID = 81;
UPDATE OrderList SET RptFileName = '付款申请单.tab', ParentPath = '单据' WHERE ID = 101;
UPDATE OrderList SET RptFileName = '物品领用单.tab', ParentPath = '单据' WHERE ID = 2451;
UPDATE OrderList SET RptFileName = '单据类型2453.tab', ParentPath = '单据' WHERE ID = 2453;
UPDATE OrderList SET RptFileName = '生产计划单.tab', ParentPath = '单据' WHERE ID = 4701;
UPDATE OrderList SET RptFileName = '加工单.tab', ParentPath = '单据' WHERE ID = 4702;
UPDATE OrderList SET RptFileName = '生产费用单.tab', ParentPath = '单据' WHERE ID = 4703;
UPDATE OrderList SET RptFileName = '生产验收单.tab', ParentPath = '单据' WHERE ID = 4704;
UPDATE OrderList SET RptFileName = '单据类型4831.tab', ParentPath = '单据' WHERE ID = 4831;
UPDATE OrderList SET RptFileName = '单据类型4841.tab', ParentPath = '单据' WHERE ID = 4841;
UPDATE OrderList SET RptFileName = '单据类型4871.tab', ParentPath = '单据' WHERE ID = 4871;
UPDATE OrderList SET RptFileName = '单据类型4881.tab', ParentPath = '单据' WHERE ID = 4881;
UPDATE OrderList SET RptFileName = '记账凭证.tab', ParentPath = '单据' WHERE ID = 5101;

INSERT INTO OrderDftRpt (ID, ObjID, FileName, OrderNo) VALUES
    (1, 1, '采购订单.tab', 1),
    (2, 2, '销售订单.tab', 1),
    (3, 3, '销售报价单.tab', 1),
    (4, 4, '采购计划单.tab', 1),
    (5, 5, '采购报价单.tab', 1),
    (6, 6, '生产订单.tab', 1),
    (7, 7, '物资需求单.tab', 1),
    (8, 8, '订单类型8.tab', 1),
    (9, 9, '采购申请单.tab', 1),
    (10, 10, '生产指令单.tab', 1),
    (31, 31, '采购收货单.tab', 1),
    (33, 33, '采购退货单.tab', 1),
    (35, 35, '估计入库单.tab', 1),
    (36, 36, '现款采购单.tab', 1),
    (41, 41, '销售出库单.tab', 1),
    (42, 42, '销售退货单.tab', 1),
    (43, 43, '委托代销单.tab', 1),
    (44, 44, '现款销售单.tab', 1),
    (45, 45, '代销结算单.tab', 1),
    (51, 51, '领料单.tab', 1),
    (52, 52, '退料单.tab', 1),
    (53, 53, '生产入库单.tab', 1),
    (54, 54, '存货调价单.tab', 1),
    (55, 55, '库存变更单.tab', 1),
    (56, 56, '库存盘点单.tab', 1),
    (57, 57, '库存调拨单.tab', 1),
    (58, 58, '组装拆卸单.tab', 1),
    (61, 61, '费用开支单.tab', 1),
    (62, 62, '银行存取款单.tab', 1),
    (63, 63, '其他收入单.tab', 1),
    (64, 64, '单据类型64.tab', 1),
    (71, 71, '采购付款单.tab', 1),
    (81, 81, '销售收款单.tab', 1),
    (101, 101, '付款申请单.tab', 1),
    (2451, 2451, '物品领用单.tab', 1),
    (2453, 2453, '单据类型2453.tab', 1),
    (4701, 4701, '生产计划单.tab', 1),
    (4702, 4702, '加工单.tab', 1),
    (4703, 4703, '生产费用单.tab', 1),
    (4704, 4704, '生产验收单.tab', 1),
    (4831, 4831, '单据类型4831.tab', 1),
    (4841, 4841, '单据类型4841.tab', 1),
    (4871, 4871, '单据类型4871.tab', 1),
    (4881, 4881, '单据类型4881.tab', 1),
    (5101, 5101, '记账凭证.tab', 1);
