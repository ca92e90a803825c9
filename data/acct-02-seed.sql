-- Rows a fresh account set starts with. Users come with the login set-up.
-- This file is never edited once landed.

-- Database version 15: void filters (above 10), operation-log statistics
-- columns (13 on) and user groups as departments (15 on) all apply, which
-- is the layout the tables of this template have.
INSERT INTO Sys_DBInfo (ID, DBVer) VALUES (1, 15);

-- Default parameters. ParentID 1 marks them as loaded rows; ID keeps their order.
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 1, 'NeedAudit', '单据过帐前需要审核', 1, '1');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 2, 'AllowSameMakeOrder', '单据制单和审核可以是同一个人', 2, '1');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 3, 'AllowZeroKC', '允许负库存出库', 3, '1');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 4, 'AllowFKCJZ', '期末允许负库存结账', 4, '1');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 5, 'THAutoCalcDD', '退货时自动计算订单执行量', 5, '1');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 6, 'GoodsPriceCalcType', '成本计算方式', 6, '0');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 7, 'AutoBuildLLD', '采购入库时自动生成领料单', 7, '0');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 8, 'AmountLen', '工程量小数点位数', 8, '2');
INSERT INTO Pub_ParmSet (ParentID, ID, Code, Name, OrderNo, Value) VALUES (1, 9, 'MoneyLen', '金额小数点位数', 9, '2');
