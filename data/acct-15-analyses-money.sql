-- The money, amount and price analyses: the templates of their work tables and the money
-- movements they read. Conventions are in data/README.md. This file is never edited once landed.
--
-- A work table is never written itself: each run makes the signed-in user's own copy (the
-- template's name, the user's number with three digits), with these columns and defaults.

-- Bank and cash accounts over a period: one row per account of Pub_Bank, in its order.
CREATE TABLE Anly_BankSumByPeriod (
    ID AUTOID,
    OrderNo INTEGER DEFAULT 0,
    AccountName CITEXT COLLATE zhci,
    BankAccount CITEXT COLLATE zhci,
    QCMoney DOUBLE PRECISION DEFAULT 0,
    BQMoneyIn DOUBLE PRECISION DEFAULT 0,
    BQMoneyOut DOUBLE PRECISION DEFAULT 0,
    QMMoney DOUBLE PRECISION DEFAULT 0
);

-- Receivables (Customer) or payables (Vender) over a period: one row per partner.
CREATE TABLE Anly_YSF (
    ID AUTOID,
    Customer CITEXT COLLATE zhci,
    Vender CITEXT COLLATE zhci,
    QCMoney DOUBLE PRECISION DEFAULT 0,
    BQMoney DOUBLE PRECISION DEFAULT 0,
    BQSFMoney DOUBLE PRECISION DEFAULT 0,
    QMMoney DOUBLE PRECISION DEFAULT 0
);

-- The rows of a report's own query with their amounts turned into the base money type.
CREATE TABLE Anly_IO_MoneyType (
    ID AUTOID,
    CorpCode CITEXT COLLATE zhci,
    Vender CITEXT COLLATE zhci,
    Customer CITEXT COLLATE zhci,
    MoneyType CITEXT COLLATE zhci,
    SumAmount DOUBLE PRECISION DEFAULT 0,
    SumHK DOUBLE PRECISION DEFAULT 0,
    SumCessP DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0
);

-- Purchases or sales of a month or quarter against the one before: one row per goods key.
CREATE TABLE Anly_IOAmountByPeriod (
    ID AUTOID,
    CLCode CITEXT COLLATE zhci,
    Unit CITEXT COLLATE zhci,
    CLName CITEXT COLLATE zhci,
    XHType CITEXT COLLATE zhci,
    Color CITEXT COLLATE zhci,
    SizeEx CITEXT COLLATE zhci,
    PiHao CITEXT COLLATE zhci,
    PreAmount DOUBLE PRECISION DEFAULT 0,
    PreSumPrice DOUBLE PRECISION DEFAULT 0,
    SumAmount DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0,
    IncAmount DOUBLE PRECISION DEFAULT 0,
    IncSumPrice DOUBLE PRECISION DEFAULT 0,
    PerAmount DOUBLE PRECISION DEFAULT 0,
    PerSumPrice DOUBLE PRECISION DEFAULT 0
);

-- Sales, cost, tax and gain of each month of a year: twelve rows.
CREATE TABLE Anly_SaleInYear (
    Month INTEGER NOT NULL PRIMARY KEY,
    SumCJPrice DOUBLE PRECISION DEFAULT 0,
    SumAmount DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0,
    SumCostPrice DOUBLE PRECISION DEFAULT 0,
    SumCessP DOUBLE PRECISION DEFAULT 0,
    SumGain DOUBLE PRECISION DEFAULT 0,
    IncSumGain DOUBLE PRECISION DEFAULT 0,
    PerSumGain DOUBLE PRECISION DEFAULT 0
);

-- Money movements of the cash and bank accounts, one row per account moved: a money bill puts
-- its total into its receiving account and takes it out of its paying account; a goods bill paid
-- or collected on the spot does the same with the money it settled. Voided bills move nothing.
-- TotalPriceReal is always TotalPriceIn less TotalPriceOut.
CREATE VIEW v_sfbUnion AS
SELECT InAccount AS AccountName, Code AS BillCode, OrderType, BillDate,
       COALESCE(TotalPrice, 0) AS TotalPriceIn, 0 AS TotalPriceOut, COALESCE(TotalPrice, 0) AS TotalPriceReal
FROM JXC_SFB WHERE COALESCE(InAccount, '') <> '' AND COALESCE(FlagE, 0) <> -1
UNION ALL
SELECT OutAccount, Code, OrderType, BillDate, 0, COALESCE(TotalPrice, 0), -COALESCE(TotalPrice, 0)
FROM JXC_SFB WHERE COALESCE(OutAccount, '') <> '' AND COALESCE(FlagE, 0) <> -1
UNION ALL
SELECT InAccount, Code, OrderType, BillDate, COALESCE(RealSFMoney, 0), 0, COALESCE(RealSFMoney, 0)
FROM JXC_IOCK WHERE COALESCE(InAccount, '') <> '' AND COALESCE(RealSFMoney, 0) <> 0 AND COALESCE(FlagE, 0) <> -1
UNION ALL
SELECT OutAccount, Code, OrderType, BillDate, 0, COALESCE(RealSFMoney, 0), -COALESCE(RealSFMoney, 0)
FROM JXC_IOCK WHERE COALESCE(OutAccount, '') <> '' AND COALESCE(RealSFMoney, 0) <> 0 AND COALESCE(FlagE, 0) <> -1;

-- What partners owe and pay, the way the partner books count it: TotalPriceIn is what fell due
-- (receipts and issues, returns negative), TotalPriceOut what was paid (payments to vendors,
-- receipts from customers). A row names only its own side's partner. Voided bills count nothing.
CREATE VIEW v_ysfb AS
SELECT CASE WHEN OrderType IN (41, 42, 48) THEN Customer ELSE '' END AS Customer,
       CASE WHEN OrderType IN (31, 33) THEN Vender ELSE '' END AS Vender,
       CustomerCode, Code AS BillCode, OrderType, BillDate,
       CASE WHEN OrderType IN (33, 42) THEN -COALESCE(TotalPrice, 0) ELSE COALESCE(TotalPrice, 0) END AS TotalPriceIn,
       0 AS TotalPriceOut
FROM JXC_IOCK WHERE OrderType IN (31, 33, 41, 42, 48) AND COALESCE(FlagE, 0) <> -1
UNION ALL
SELECT CASE WHEN OrderType = 81 THEN Customer ELSE '' END,
       CASE WHEN OrderType = 71 THEN Vender ELSE '' END,
       CustomerCode, Code, OrderType, BillDate, 0, COALESCE(TotalPrice, 0)
FROM JXC_SFB WHERE OrderType IN (71, 81) AND COALESCE(FlagE, 0) <> -1;
