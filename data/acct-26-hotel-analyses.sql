-- The analyses of the hospitality editions: the templates of their work tables and the report
-- rights of the editions' administrator. Conventions are in data/README.md. This file is never
-- edited once landed.
--
-- A work table is never written itself: each run makes the signed-in user's own copy (the
-- template's name, the user's number with three digits), with these columns and defaults.

-- The business of the front desk by guest source (Anly_Hotel_BKLY) and by room type followed by
-- the hourly-room and extra-bed charges (Anly_Hotel_FJLX). Flag: 0 a source or type, 1 the total
-- row, 2 a charge after the total; Rooms: the rooms the rates of the row count. Mon*: departures
-- from the first day of the start's month to the period end, Day*: within the period; FJS count,
-- SJSR revenue, PerPrice average, KFL occupancy in percent.
CREATE TABLE Anly_Hotel_BKLY (
    ID AUTOID,
    Flag INTEGER DEFAULT 0,
    Rooms INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    MonFJS INTEGER DEFAULT 0,
    MonSJSR DOUBLE PRECISION DEFAULT 0,
    MonPerPrice DOUBLE PRECISION DEFAULT 0,
    MonKFL DOUBLE PRECISION DEFAULT 0,
    DayFJS INTEGER DEFAULT 0,
    DaySJSR DOUBLE PRECISION DEFAULT 0,
    DayPerPrice DOUBLE PRECISION DEFAULT 0,
    DayKFL DOUBLE PRECISION DEFAULT 0
);

CREATE TABLE Anly_Hotel_FJLX (
    ID AUTOID,
    Flag INTEGER DEFAULT 0,
    Rooms INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    MonFJS INTEGER DEFAULT 0,
    MonSJSR DOUBLE PRECISION DEFAULT 0,
    MonPerPrice DOUBLE PRECISION DEFAULT 0,
    MonKFL DOUBLE PRECISION DEFAULT 0,
    DayFJS INTEGER DEFAULT 0,
    DaySJSR DOUBLE PRECISION DEFAULT 0,
    DayPerPrice DOUBLE PRECISION DEFAULT 0,
    DayKFL DOUBLE PRECISION DEFAULT 0
);

-- The ranking: the consumption of the period's departures by item (Anly_Hotel_PHB_I) and the
-- settlements of the period by payment mode with a "合计" row (Anly_Hotel_PHB_O). SumJZ is the
-- list value, SumPrice the amount charged, SumYHMoney their difference.
CREATE TABLE Anly_Hotel_PHB_I (
    ID AUTOID,
    Name CITEXT COLLATE zhci,
    SumCount INTEGER DEFAULT 0,
    SumJZ DOUBLE PRECISION DEFAULT 0,
    SumYHMoney DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0
);

CREATE TABLE Anly_Hotel_PHB_O (
    ID AUTOID,
    Name CITEXT COLLATE zhci,
    SumCount INTEGER DEFAULT 0,
    SumJZ DOUBLE PRECISION DEFAULT 0,
    SumYHMoney DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0
);

-- The rooms of each month of the current year and, in the *Pre columns, of the same month a
-- year before: room lines, occupancy as a ratio of the month's room-days, room charges, average
-- room price and all consumption.
CREATE TABLE Anly_Hotel_Year (
    ID AUTOID,
    MonthEx INTEGER DEFAULT 0,
    SumFJS INTEGER DEFAULT 0,
    SumKFL DOUBLE PRECISION DEFAULT 0,
    SumFJFY DOUBLE PRECISION DEFAULT 0,
    PerPrice DOUBLE PRECISION DEFAULT 0,
    SumPrice DOUBLE PRECISION DEFAULT 0,
    SumFJSPre INTEGER DEFAULT 0,
    SumKFLPre DOUBLE PRECISION DEFAULT 0,
    SumFJFYPre DOUBLE PRECISION DEFAULT 0,
    PerPricePre DOUBLE PRECISION DEFAULT 0,
    SumPricePre DOUBLE PRECISION DEFAULT 0
);

-- The administrator of the hotel, dining and KTV editions runs these reports.
UPDATE Sys_Permission SET PermString = PermString || '121|2146|2147|2150|2156|'
WHERE UserID = 1 AND RoleID IN (100021, 100022, 100024);
