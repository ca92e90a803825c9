-- Drop-down definitions and their entries, and the unit and currency conversion tables.
-- This file is never edited once landed.

-- What a dictionary serves: the list code (Code), its caption, the table whose rows form the list
-- (tblName; empty = its own entries in Pub_TypeDetail), the column kept with each entry
-- (DataField; empty = ID), whether it gives a drop-down at all, and the editor's grid kind.
ALTER TABLE Pub_TypeList ADD Name CITEXT COLLATE zhci;
ALTER TABLE Pub_TypeList ADD DataField VARCHAR(50) DEFAULT '';
ALTER TABLE Pub_TypeList ADD tblName VARCHAR(50) DEFAULT '';
ALTER TABLE Pub_TypeList ADD NotDropDown INTEGER DEFAULT 0;
ALTER TABLE Pub_TypeList ADD OrderNo INTEGER DEFAULT 0;
ALTER TABLE Pub_TypeList ADD GridType INTEGER DEFAULT 12;

-- Data: a number an entry carries besides its ID; InOutType: the direction an entry applies to.
ALTER TABLE Pub_TypeDetail ADD Data DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Pub_TypeDetail ADD InOutType INTEGER DEFAULT 0;

CREATE INDEX ix_Pub_TypeList_Code ON Pub_TypeList (Code);

-- Units of measure: one unit of Name holds XS of BaseUnit.
CREATE TABLE Sys_UnitTran (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    BaseUnit CITEXT COLLATE zhci,
    XS DOUBLE PRECISION DEFAULT 1,
    OrderNo INTEGER DEFAULT 0
);

-- Currencies: one of Name is worth XS of BaseUnit; the last row's BaseUnit is the base currency.
CREATE TABLE Sys_MoneyTran (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    BaseUnit CITEXT COLLATE zhci,
    XS DOUBLE PRECISION DEFAULT 1,
    OrderNo INTEGER DEFAULT 0
);

INSERT INTO Sys_MoneyTran (ID, Name, BaseUnit, XS, OrderNo) VALUES (1, '人民币', '人民币', 1, 1);

-- The dictionaries of edition 14. ID 72 holds the stock-change kinds (read by that ID).
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (1, 'Department', '部门', '', '', 0, 1, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (2, 'HeadShip', '职务', '', '', 0, 2, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (3, 'Tech', '职称', '', '', 0, 3, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (4, 'Visage', '政治面貌', '', '', 0, 4, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (5, 'SFKMode', '收付款方式', '', '', 0, 5, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (6, 'certtype', '证件类型', '', '', 0, 6, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (7, 'Unit', '计量单位', '', '', 0, 7, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (8, 'Remark', '备注', '', '', 0, 8, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (9, 'Bank', '银行帐户', '', 'Pub_Bank', 0, 9, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (10, 'CkSet', '仓库', '', 'JXC_CK', 0, 10, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (11, 'memcardtype', '会员卡类型', '', '', 0, 11, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (12, 'memcerttype', '会员证件类型', '', '', 0, 12, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (13, 'address', '地址', '', '', 0, 13, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (14, 'customer', '客户', '', '', 1, 14, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (15, 'vender', '供应商', '', '', 1, 15, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (16, 'empman', '经办人', '', '', 0, 16, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (17, 'bgman', '保管员', '', '', 0, 17, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (18, 'LinkMan', '联系人', '', '', 0, 18, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (19, 'pzman', '凭证人', '', '', 0, 19, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (20, 'AgioType', '折扣方式', '', '', 0, 20, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (21, 'Custom1', '自定义项1', '', '', 0, 21, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (22, 'Custom2', '自定义项2', '', '', 0, 22, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (23, 'Custom3', '自定义项3', '', '', 0, 23, 12);
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES (72, 'ChangeType', '出入库类型', '', '', 0, 72, 12);

INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (1, 2, '总经理', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (2, 2, '经理', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (3, 2, '职员', 3, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (4, 3, '初级', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (5, 3, '中级', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (6, 3, '高级', 3, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (7, 4, '群众', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (8, 4, '团员', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (9, 4, '党员', 3, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (10, 5, '现金', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (11, 5, '银行转帐', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (12, 5, '支票', 3, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (13, 6, '身份证', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (14, 6, '护照', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (15, 7, '个', 1, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (16, 7, '件', 2, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (17, 7, '箱', 3, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (18, 7, '千克', 4, 0, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (19, 12, '身份证', 1, 1, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (20, 12, '护照', 2, 2, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (21, 12, '驾驶证', 3, 3, 0);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (22, 72, '盘盈入库', 1, 0, 1);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (23, 72, '其他入库', 2, 0, 1);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (24, 72, '盘亏出库', 3, 0, -1);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES (25, 72, '其他出库', 4, 0, -1);
