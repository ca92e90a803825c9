-- Member cards with the lists that describe them: card kinds, discount types and grades.
-- This file is never edited once landed.

-- Card kinds offered by the "memcardtype" drop-down; a card keeps the kind's ID.
CREATE TABLE Mem_CardType (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

-- The card-entry fields switch on exactly these texts.
INSERT INTO Mem_CardType (ID, Name, OrderNo) VALUES (1, '折扣卡', 1);
INSERT INTO Mem_CardType (ID, Name, OrderNo) VALUES (2, '储值卡', 2);
INSERT INTO Mem_CardType (ID, Name, OrderNo) VALUES (3, '计次卡', 3);

-- Discount types a card can be given, each with its rate; YHType 3 marks the types of count cards.
CREATE TABLE Mem_YHType (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    Agio DOUBLE PRECISION DEFAULT 1,
    YHType INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0
);

-- Grades: a member whose points exceed Data gets the grade's Name and its discount rate Agio.
CREATE TABLE Mem_Grade (
    ID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    Data DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    OrderNo INTEGER DEFAULT 0
);

-- One member card. YHType holds the chosen discount type's name and YHTypeVal its rate; MemGrade
-- and YHAgio are rewritten from Mem_Grade whenever the totals are recomputed. The four totals are
-- sums over the card's payments, bills and settlements (stored-value balance, points, consumption,
-- consumption paid from the card). Pwd is kept scrambled.
CREATE TABLE Member (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    GroupID INTEGER DEFAULT 0,
    MemCardType INTEGER DEFAULT 0,
    YHType CITEXT COLLATE zhci DEFAULT '',
    YHTypeVal DOUBLE PRECISION DEFAULT 0,
    Pwd TEXT DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    Phone CITEXT COLLATE zhci DEFAULT '',
    HomeAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    UseFlag CITEXT COLLATE zhci DEFAULT '可用',
    MemGrade CITEXT COLLATE zhci DEFAULT '',
    YHAgio DOUBLE PRECISION DEFAULT 1,
    TotalJE DOUBLE PRECISION DEFAULT 0,
    TotalJF DOUBLE PRECISION DEFAULT 0,
    TotalXF DOUBLE PRECISION DEFAULT 0,
    TotalXFCZK DOUBLE PRECISION DEFAULT 0
);

-- Bills and settlements find a card by its number.
CREATE INDEX ix_Member_Code ON Member (Code);
CREATE INDEX ix_Member_GroupID ON Member (GroupID);
