-- The dictionaries the dictionary editor maintains: the columns its grids and trees need, the
-- bank accounts, the colour settings table, and the dictionaries of edition 14 with the entries
-- a new account set needs to start working. This file is never edited once landed.

-- Dictionaries form a navigation tree (ParentID) and may hold their entries as a tree (IsTree).
ALTER TABLE Pub_TypeList ADD COLUMN IsTree INTEGER DEFAULT 0;
ALTER TABLE Pub_TypeList ADD COLUMN ParentID INTEGER DEFAULT 0;

-- Entry columns: a code, the pinyin initials of the name, the parent of a tree entry, the
-- system flag (such entries cannot be deleted), colours (Null: none; 0 is black), borrowing or
-- returning (ChangeType), a remark and a report template file.
ALTER TABLE Pub_TypeDetail ADD COLUMN Code CITEXT COLLATE zhci;
ALTER TABLE Pub_TypeDetail ADD COLUMN SName CITEXT COLLATE zhci;
ALTER TABLE Pub_TypeDetail ADD COLUMN ParentID INTEGER DEFAULT 0;
ALTER TABLE Pub_TypeDetail ADD COLUMN IsSys SMALLINT DEFAULT 0;
ALTER TABLE Pub_TypeDetail ADD COLUMN ForeColor INTEGER;
ALTER TABLE Pub_TypeDetail ADD COLUMN BackColor INTEGER;
ALTER TABLE Pub_TypeDetail ADD COLUMN ChangeType INTEGER DEFAULT 0;
ALTER TABLE Pub_TypeDetail ADD COLUMN Remark CITEXT COLLATE zhci;
ALTER TABLE Pub_TypeDetail ADD COLUMN FileName VARCHAR(255);

-- Cash and bank accounts: money moves through them by Name; BankAccount is the account number.
CREATE TABLE IF NOT EXISTS Pub_Bank (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    BankAccount CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
INSERT INTO Pub_Bank (ID, Code, Name, BankAccount, OrderNo)
SELECT 8701, '01', '现金', '', 1 WHERE NOT EXISTS (SELECT 1 FROM Pub_Bank);

-- The colour settings of an edition: one row per entry (ID -1 to 20) of the group ObjID, shown
-- under its category Name1 at the outline level RowOutlineLevel. Colours are 0x00BBGGRR numbers.
CREATE TABLE Sys_ColorSet (
    ID INTEGER NOT NULL,
    ObjID INTEGER NOT NULL DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    RowOutlineLevel INTEGER DEFAULT 1,
    Name1 CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    ForeColor INTEGER DEFAULT 0,
    BackColor INTEGER DEFAULT 16777215,
    PRIMARY KEY (ObjID, ID)
);
INSERT INTO Sys_ColorSet (ID, ObjID, OrderNo, RowOutlineLevel, Name1, Name, ForeColor, BackColor) VALUES
    (0, 14, 1, 1, '单据', '单据表头', 0, 16777215),
    (1, 14, 2, 1, '单据', '单据明细', 0, 16777215),
    (2, 14, 3, 1, '单据', '合计行', 0, 14745599),
    (3, 14, 4, 1, '列表', '奇数行', 0, 16777215),
    (4, 14, 5, 1, '列表', '偶数行', 0, 16316664),
    (5, 14, 6, 1, '列表', '选中行', 16777215, 13395456),
    (6, 14, 7, 1, '列表', '合计行', 0, 14745599),
    (7, 14, 8, 1, '报表', '报表标题', 0, 16777215),
    (8, 14, 9, 1, '报表', '报表数据', 0, 16777215),
    (9, 14, 10, 1, '窗口', '窗口背景', 0, 16777215),
    (10, 14, 11, 1, '提示', '库存不足', 255, 16777215);

-- The dictionaries that commands open by number: the warehouses (71), cash and bank accounts
-- (82), payment methods (83) and the asset keepers (86) keep their entries under these numbers.
UPDATE Pub_TypeList SET ID = 71 WHERE ID = 10;
UPDATE Pub_TypeList SET ID = 82 WHERE ID = 9;
UPDATE Pub_TypeList SET ID = 83 WHERE ID = 5;
UPDATE Pub_TypeDetail SET ObjID = 83 WHERE ObjID = 5;
UPDATE Pub_TypeList SET ID = 86 WHERE ID = 17;
UPDATE Pub_TypeDetail SET ObjID = 86 WHERE ObjID = 17;
UPDATE Pub_TypeList SET Name = '现金银行' WHERE ID = 82;

-- Grid kinds of the dictionaries whose entries carry more than a code and a name.
UPDATE Pub_TypeList SET GridType = 8710 WHERE ID = 71;
UPDATE Pub_TypeList SET GridType = 8711 WHERE ID = 82;
UPDATE Pub_TypeList SET GridType = 8712 WHERE ID = 72;
UPDATE Pub_TypeList SET GridType = 8713 WHERE ID = 20;

INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType, IsTree, ParentID) VALUES
    (81, 'SZType', '收支类别', '', '', 0, 81, 12, 0, 0),
    (84, 'UnitTran', '单位换算', '', 'Sys_UnitTran', 1, 84, 8714, 0, 0),
    (123, 'InvoiceType', '发票类型', '', '', 0, 123, 12, 0, 0),
    (124, 'TransType', '运输方式', '', '', 0, 124, 12, 0, 0),
    (141, 'CustomerType', '客户类别', '', '', 0, 141, 12, 0, 0),
    (142, 'VenderType', '供应商类别', '', '', 0, 142, 12, 0, 0),
    (197, 'QualityGrade', '质量等级', '', '', 0, 197, 12, 0, 0);

-- Entries a new account set starts with (IDs 8701 on).
INSERT INTO Pub_TypeDetail (ID, ObjID, Code, Name, SName, OrderNo, Data, InOutType, IsSys) VALUES
    (8701, 1, '01', '总经办', 'ZJB', 1, 0, 0, 0),
    (8702, 1, '02', '采购部', 'CGB', 2, 0, 0, 0),
    (8703, 1, '03', '销售部', 'XSB', 3, 0, 0, 0),
    (8704, 1, '04', '仓储部', 'CCB', 4, 0, 0, 0),
    (8705, 1, '05', '财务部', 'CWB', 5, 0, 0, 0),
    (8711, 81, '01', '销售收入', 'XSSR', 1, 0, 0, 0),
    (8712, 81, '02', '其他收入', 'QTSR', 2, 0, 0, 0),
    (8713, 81, '03', '日常费用', 'RCFY', 3, 0, 0, 0),
    (8714, 81, '04', '工资', 'GZ', 4, 0, 0, 0),
    (8715, 81, '05', '房租水电', 'FZSD', 5, 0, 0, 0),
    (8721, 123, '01', '普通发票', 'PTFP', 1, 0, 0, 0),
    (8722, 123, '02', '增值税专用发票', 'ZZSZYFP', 2, 0, 0, 0),
    (8723, 123, '03', '收据', 'SJ', 3, 0, 0, 0),
    (8724, 123, '04', '不开票', 'BKP', 4, 0, 0, 0),
    (8731, 124, '01', '送货', 'SH', 1, 0, 0, 0),
    (8732, 124, '02', '自提', 'ZT', 2, 0, 0, 0),
    (8733, 124, '03', '快递', 'KD', 3, 0, 0, 0),
    (8734, 124, '04', '物流', 'WL', 4, 0, 0, 0),
    (8741, 141, '01', '零售客户', 'LSKH', 1, 0, 0, 0),
    (8742, 141, '02', '批发客户', 'PFKH', 2, 0, 0, 0),
    (8751, 142, '01', '生产厂家', 'SCCJ', 1, 0, 0, 0),
    (8752, 142, '02', '经销商', 'JXS', 2, 0, 0, 0),
    (8761, 197, '01', '合格', 'HG', 1, 0, 0, 1),
    (8762, 197, '02', '不合格', 'BHG', 2, 0, 0, 1);

-- The settlement types, units and business types of the older seed get their codes and initials.
UPDATE Pub_TypeDetail SET Code = '01', SName = 'XJ' WHERE ID = 10;
UPDATE Pub_TypeDetail SET Code = '02', SName = 'YHZZ' WHERE ID = 11;
UPDATE Pub_TypeDetail SET Code = '03', SName = 'ZP' WHERE ID = 12;
UPDATE Pub_TypeDetail SET Code = '01', SName = 'G' WHERE ID = 15;
UPDATE Pub_TypeDetail SET Code = '02', SName = 'J' WHERE ID = 16;
UPDATE Pub_TypeDetail SET Code = '03', SName = 'X' WHERE ID = 17;
UPDATE Pub_TypeDetail SET Code = '04', SName = 'QK' WHERE ID = 18;
UPDATE Pub_TypeDetail SET Code = '01', SName = 'PYRK', IsSys = 1 WHERE ID = 22;
UPDATE Pub_TypeDetail SET Code = '02', SName = 'QTRK' WHERE ID = 23;
UPDATE Pub_TypeDetail SET Code = '03', SName = 'PKCK', IsSys = 1 WHERE ID = 24;
UPDATE Pub_TypeDetail SET Code = '04', SName = 'QTCK' WHERE ID = 25;

-- A dozen is twelve pieces.
INSERT INTO Pub_TypeDetail (ID, ObjID, Code, Name, SName, OrderNo, Data, InOutType, IsSys) VALUES
    (8706, 7, '05', '打', 'D', 5, 0, 0, 0);
INSERT INTO Sys_UnitTran (ID, Name, BaseUnit, XS, OrderNo)
SELECT 8701, '打', '个', 12, 1 WHERE NOT EXISTS (SELECT 1 FROM Sys_UnitTran);
