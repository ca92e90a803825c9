-- What printing a bill reads besides the bill: the texts of the receipt, payment and refund
-- types (Pub_SFType; a header joins its SKType, FKType and TKType to the row holding that code
-- in the same column, so each row fills the columns of one kind and leaves the others empty),
-- the requisition lines as the print reads them, and the mark of an assembly's product line.
-- Conventions are in data/README.md. This file is never edited once landed.

CREATE TABLE Pub_SFType (
    ID INTEGER NOT NULL PRIMARY KEY,
    SKType INTEGER,
    SKTypeEx CITEXT COLLATE zhci,
    FKType INTEGER,
    FKTypeEx CITEXT COLLATE zhci,
    TKType INTEGER,
    TKTypeEx CITEXT COLLATE zhci
);

INSERT INTO Pub_SFType (ID, SKType, SKTypeEx, FKType, FKTypeEx, TKType, TKTypeEx) VALUES
    (1, 0, '应收款', NULL, NULL, NULL, NULL),
    (2, 1, '预收款', NULL, NULL, NULL, NULL),
    (3, 2, '预收冲应收', NULL, NULL, NULL, NULL),
    (4, 3, '应收转预收', NULL, NULL, NULL, NULL),
    (5, NULL, NULL, 0, '应付款', NULL, NULL),
    (6, NULL, NULL, 1, '预付款', NULL, NULL),
    (7, NULL, NULL, 2, '预付冲应付', NULL, NULL),
    (8, NULL, NULL, 3, '应付转预付', NULL, NULL),
    (9, NULL, NULL, NULL, NULL, 0, '冲抵往来'),
    (10, NULL, NULL, NULL, NULL, 1, '退还货款');

CREATE VIEW v_JXC_SQDetail AS SELECT * FROM JXC_SQDetail;

-- 1 on the product line of an assembly or disassembly bill (its components carry 0).
ALTER TABLE JXC_IOCKCJB ADD IsZZCX INTEGER DEFAULT 0;
