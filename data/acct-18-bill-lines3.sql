-- Voucher lines and the chart of accounts.
-- Conventions are in data/README.md. This file is never edited once landed.

-- A voucher line: the account (code and name), the line's memo and one of the two amounts.
ALTER TABLE CW_CertDetail ADD COLUMN SubCode CITEXT COLLATE zhci;
ALTER TABLE CW_CertDetail ADD COLUMN SubName CITEXT COLLATE zhci;
ALTER TABLE CW_CertDetail ADD COLUMN CertMemo CITEXT COLLATE zhci;

-- Lines stored under the earlier column names keep their account and memo.
UPDATE CW_CertDetail SET SubCode = SubjectCode WHERE SubCode IS NULL;
UPDATE CW_CertDetail SET SubName = SubjectName WHERE SubName IS NULL;
UPDATE CW_CertDetail SET CertMemo = Remark WHERE CertMemo IS NULL;

-- The chart of accounts, a tree through ParentID. Voucher lines choose their account from it.
CREATE TABLE CW_SubjectNew (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_CW_SubjectNew_ParentID ON CW_SubjectNew (ParentID, OrderNo);

-- The accounts a trading business books to; a set may add its own beneath them.
INSERT INTO CW_SubjectNew (ID, ParentID, Code, Name, OrderNo) VALUES
    (1, 0, '1001', '库存现金', 1),
    (2, 0, '1002', '银行存款', 2),
    (3, 0, '1012', '其他货币资金', 3),
    (4, 0, '1122', '应收账款', 4),
    (5, 0, '1123', '预付账款', 5),
    (6, 0, '1221', '其他应收款', 6),
    (7, 0, '1405', '库存商品', 7),
    (8, 0, '1601', '固定资产', 8),
    (9, 0, '1602', '累计折旧', 9),
    (10, 0, '2001', '短期借款', 10),
    (11, 0, '2202', '应付账款', 11),
    (12, 0, '2203', '预收账款', 12),
    (13, 0, '2211', '应付职工薪酬', 13),
    (14, 0, '2221', '应交税费', 14),
    (15, 14, '222101', '应交增值税', 15),
    (16, 0, '2241', '其他应付款', 16),
    (17, 0, '4001', '实收资本', 17),
    (18, 0, '4103', '本年利润', 18),
    (19, 0, '4104', '利润分配', 19),
    (20, 0, '6001', '主营业务收入', 20),
    (21, 0, '6051', '其他业务收入', 21),
    (22, 0, '6301', '营业外收入', 22),
    (23, 0, '6401', '主营业务成本', 23),
    (24, 0, '6402', '其他业务成本', 24),
    (25, 0, '6403', '税金及附加', 25),
    (26, 0, '6601', '销售费用', 26),
    (27, 0, '6602', '管理费用', 27),
    (28, 0, '6603', '财务费用', 28),
    (29, 0, '6711', '营业外支出', 29),
    (30, 0, '6801', '所得税费用', 30);

-- The memos of voucher lines are a dictionary of their own (IDs 19301 on for its entries).
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType, IsTree, ParentID) VALUES
    (193, 'CertMemo', '凭证摘要', '', '', 0, 193, 12, 0, 0);

INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType, IsSys) VALUES
    (19301, 193, '销售商品', 1, 0, 0, 0),
    (19302, 193, '采购商品', 2, 0, 0, 0),
    (19303, 193, '收到货款', 3, 0, 0, 0),
    (19304, 193, '支付货款', 4, 0, 0, 0),
    (19305, 193, '提取现金', 5, 0, 0, 0),
    (19306, 193, '支付费用', 6, 0, 0, 0);
