-- The hospitality editions' account-set tables: the seats a front desk sells (hotel rooms, dining
-- tables, KTV rooms and hand tags) with their seat types, the technicians, the bill headers,
-- settlements, deposit receipts, bookings and booking records written from the room record, the
-- consumption lines, and the views the front desk and its analyses read; and the seats, seat
-- types and technicians a fresh set starts with.
-- Seats are grouped by ObjID (the ID of their seat type); GroupName keeps the type's name for
-- the bills and analyses that group by it. State: 0 可供, 1 开单, 2 预订, 3 清洁, 4 维修, 5 保留,
-- 6 停用. The bill tables share the room record's columns, so one record fills a row of any of
-- them by column name.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Room types of the hotel rooms.
CREATE TABLE Hotel_Group (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_Hotel_Group_ParentID ON Hotel_Group (ParentID);

-- Hotel rooms (IsHotel 1).
CREATE TABLE Hotel (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    GroupName CITEXT COLLATE zhci DEFAULT '',
    BillCode CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_Hotel_Code ON Hotel (Code);
CREATE INDEX ix_Hotel_ObjID ON Hotel (ObjID);

-- Areas of the dining tables.
CREATE TABLE CY_Group (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_CY_Group_ParentID ON CY_Group (ParentID);

-- Dining tables; MinConsume is the table's minimum consumption.
CREATE TABLE CY_Table (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    GroupName CITEXT COLLATE zhci DEFAULT '',
    BillCode CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_CY_Table_Code ON CY_Table (Code);
CREATE INDEX ix_CY_Table_ObjID ON CY_Table (ObjID);

-- Types of the KTV rooms and hand tags of the entertainment edition.
CREATE TABLE YL_SPGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);
CREATE INDEX ix_YL_SPGroup_ParentID ON YL_SPGroup (ParentID);

-- KTV rooms; PriceHour is charged per hour, MinConsume is the room's minimum consumption.
CREATE TABLE YL_Hotel (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    GroupName CITEXT COLLATE zhci DEFAULT '',
    BillCode CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_YL_Hotel_Code ON YL_Hotel (Code);
CREATE INDEX ix_YL_Hotel_ObjID ON YL_Hotel (ObjID);

-- Hand tags; a tag joined to another one's bill carries its ID in ParentID.
CREATE TABLE YL_SP (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    GroupName CITEXT COLLATE zhci DEFAULT '',
    BillCode CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    Remark TEXT
);
CREATE INDEX ix_YL_SP_Code ON YL_SP (Code);
CREATE INDEX ix_YL_SP_ObjID ON YL_SP (ObjID);

-- Technicians in their rotation: OrderNo is the place (1 takes the next rotation line), JSState
-- "闲" idle or "忙" busy.
CREATE TABLE YL_JS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    Sex CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '闲',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT
);
CREATE INDEX ix_YL_JS_Code ON YL_JS (Code);

-- Bill headers: one row per bill of a room, table, KTV room or tag. RelBillCode is the
-- settlement that closed it.
CREATE TABLE Hotel_BKKD (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    RelBillCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    RZState CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '',
    SKMode CITEXT COLLATE zhci DEFAULT '',
    FKMode CITEXT COLLATE zhci DEFAULT '',
    FlagF INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    YDLKDate TIMESTAMP,
    RemainTimes TIMESTAMP,
    YZDays INTEGER DEFAULT 1,
    XZDays INTEGER DEFAULT 0,
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    Cess DOUBLE PRECISION DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    TotalSumHK DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    YHMoney DOUBLE PRECISION DEFAULT 0,
    YJMoney DOUBLE PRECISION DEFAULT 0,
    QDMoney DOUBLE PRECISION DEFAULT 0,
    DJQMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SKMoney DOUBLE PRECISION DEFAULT 0,
    BKZFMoney DOUBLE PRECISION DEFAULT 0,
    ZLMoney DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    InvoiceFlag CITEXT COLLATE zhci DEFAULT '',
    CustomerCode CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    CusSource CITEXT COLLATE zhci DEFAULT '',
    CusGrade CITEXT COLLATE zhci DEFAULT '',
    CusType CITEXT COLLATE zhci DEFAULT '',
    CusArea CITEXT COLLATE zhci DEFAULT '',
    CusAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    CusCount INTEGER DEFAULT 1,
    InCK CITEXT COLLATE zhci DEFAULT '',
    OutCK CITEXT COLLATE zhci DEFAULT '',
    InAccount CITEXT COLLATE zhci DEFAULT '',
    OutAccount CITEXT COLLATE zhci DEFAULT '',
    InDepartMent CITEXT COLLATE zhci DEFAULT '',
    OutDepartMent CITEXT COLLATE zhci DEFAULT '',
    AutoCancel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT,
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    Custom4 CITEXT COLLATE zhci DEFAULT '',
    Custom5 CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_Hotel_BKKD_BillCode ON Hotel_BKKD (BillCode);
CREATE INDEX ix_Hotel_BKKD_RelBillCode ON Hotel_BKKD (RelBillCode);
CREATE INDEX ix_Hotel_BKKD_Code ON Hotel_BKKD (Code);

-- Settlements: checkouts, counter sales and expenses.
CREATE TABLE Hotel_SFB (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    RelBillCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    RZState CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '',
    SKMode CITEXT COLLATE zhci DEFAULT '',
    FKMode CITEXT COLLATE zhci DEFAULT '',
    FlagF INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    YDLKDate TIMESTAMP,
    RemainTimes TIMESTAMP,
    YZDays INTEGER DEFAULT 1,
    XZDays INTEGER DEFAULT 0,
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    Cess DOUBLE PRECISION DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    TotalSumHK DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    YHMoney DOUBLE PRECISION DEFAULT 0,
    YJMoney DOUBLE PRECISION DEFAULT 0,
    QDMoney DOUBLE PRECISION DEFAULT 0,
    DJQMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SKMoney DOUBLE PRECISION DEFAULT 0,
    BKZFMoney DOUBLE PRECISION DEFAULT 0,
    ZLMoney DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    InvoiceFlag CITEXT COLLATE zhci DEFAULT '',
    CustomerCode CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    CusSource CITEXT COLLATE zhci DEFAULT '',
    CusGrade CITEXT COLLATE zhci DEFAULT '',
    CusType CITEXT COLLATE zhci DEFAULT '',
    CusArea CITEXT COLLATE zhci DEFAULT '',
    CusAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    CusCount INTEGER DEFAULT 1,
    InCK CITEXT COLLATE zhci DEFAULT '',
    OutCK CITEXT COLLATE zhci DEFAULT '',
    InAccount CITEXT COLLATE zhci DEFAULT '',
    OutAccount CITEXT COLLATE zhci DEFAULT '',
    InDepartMent CITEXT COLLATE zhci DEFAULT '',
    OutDepartMent CITEXT COLLATE zhci DEFAULT '',
    AutoCancel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT,
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    Custom4 CITEXT COLLATE zhci DEFAULT '',
    Custom5 CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_Hotel_SFB_BillCode ON Hotel_SFB (BillCode);
CREATE INDEX ix_Hotel_SFB_CustomerCode ON Hotel_SFB (CustomerCode);

-- Deposit receipts; RelBillCode is the bill the deposit belongs to, TotalPrice its amount
-- (negative for a refund).
CREATE TABLE Hotel_YJGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    RelBillCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    RZState CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '',
    SKMode CITEXT COLLATE zhci DEFAULT '',
    FKMode CITEXT COLLATE zhci DEFAULT '',
    FlagF INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    YDLKDate TIMESTAMP,
    RemainTimes TIMESTAMP,
    YZDays INTEGER DEFAULT 1,
    XZDays INTEGER DEFAULT 0,
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    Cess DOUBLE PRECISION DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    TotalSumHK DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    YHMoney DOUBLE PRECISION DEFAULT 0,
    YJMoney DOUBLE PRECISION DEFAULT 0,
    QDMoney DOUBLE PRECISION DEFAULT 0,
    DJQMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SKMoney DOUBLE PRECISION DEFAULT 0,
    BKZFMoney DOUBLE PRECISION DEFAULT 0,
    ZLMoney DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    InvoiceFlag CITEXT COLLATE zhci DEFAULT '',
    CustomerCode CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    CusSource CITEXT COLLATE zhci DEFAULT '',
    CusGrade CITEXT COLLATE zhci DEFAULT '',
    CusType CITEXT COLLATE zhci DEFAULT '',
    CusArea CITEXT COLLATE zhci DEFAULT '',
    CusAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    CusCount INTEGER DEFAULT 1,
    InCK CITEXT COLLATE zhci DEFAULT '',
    OutCK CITEXT COLLATE zhci DEFAULT '',
    InAccount CITEXT COLLATE zhci DEFAULT '',
    OutAccount CITEXT COLLATE zhci DEFAULT '',
    InDepartMent CITEXT COLLATE zhci DEFAULT '',
    OutDepartMent CITEXT COLLATE zhci DEFAULT '',
    AutoCancel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT,
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    Custom4 CITEXT COLLATE zhci DEFAULT '',
    Custom5 CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_Hotel_YJGL_BillCode ON Hotel_YJGL (BillCode);
CREATE INDEX ix_Hotel_YJGL_RelBillCode ON Hotel_YJGL (RelBillCode);

-- Bookings: one row per booked seat.
CREATE TABLE Hotel_Order (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    RelBillCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    RZState CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '',
    SKMode CITEXT COLLATE zhci DEFAULT '',
    FKMode CITEXT COLLATE zhci DEFAULT '',
    FlagF INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    YDLKDate TIMESTAMP,
    RemainTimes TIMESTAMP,
    YZDays INTEGER DEFAULT 1,
    XZDays INTEGER DEFAULT 0,
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    Cess DOUBLE PRECISION DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    TotalSumHK DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    YHMoney DOUBLE PRECISION DEFAULT 0,
    YJMoney DOUBLE PRECISION DEFAULT 0,
    QDMoney DOUBLE PRECISION DEFAULT 0,
    DJQMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SKMoney DOUBLE PRECISION DEFAULT 0,
    BKZFMoney DOUBLE PRECISION DEFAULT 0,
    ZLMoney DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    InvoiceFlag CITEXT COLLATE zhci DEFAULT '',
    CustomerCode CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    CusSource CITEXT COLLATE zhci DEFAULT '',
    CusGrade CITEXT COLLATE zhci DEFAULT '',
    CusType CITEXT COLLATE zhci DEFAULT '',
    CusArea CITEXT COLLATE zhci DEFAULT '',
    CusAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    CusCount INTEGER DEFAULT 1,
    InCK CITEXT COLLATE zhci DEFAULT '',
    OutCK CITEXT COLLATE zhci DEFAULT '',
    InAccount CITEXT COLLATE zhci DEFAULT '',
    OutAccount CITEXT COLLATE zhci DEFAULT '',
    InDepartMent CITEXT COLLATE zhci DEFAULT '',
    OutDepartMent CITEXT COLLATE zhci DEFAULT '',
    AutoCancel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT,
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    Custom4 CITEXT COLLATE zhci DEFAULT '',
    Custom5 CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_Hotel_Order_BillCode ON Hotel_Order (BillCode);
CREATE INDEX ix_Hotel_Order_Code ON Hotel_Order (Code);

-- Booking records; OrderCaption "预定入住" marks a booking whose guest has arrived.
CREATE TABLE Hotel_YDGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    RelBillCode CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    OrderCaption CITEXT COLLATE zhci DEFAULT '',
    State INTEGER DEFAULT 0,
    RZState CITEXT COLLATE zhci DEFAULT '',
    JSState CITEXT COLLATE zhci DEFAULT '',
    SKMode CITEXT COLLATE zhci DEFAULT '',
    FKMode CITEXT COLLATE zhci DEFAULT '',
    FlagF INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    YDLKDate TIMESTAMP,
    RemainTimes TIMESTAMP,
    YZDays INTEGER DEFAULT 1,
    XZDays INTEGER DEFAULT 0,
    PriceDay DOUBLE PRECISION DEFAULT 0,
    PriceHalf DOUBLE PRECISION DEFAULT 0,
    PriceHour DOUBLE PRECISION DEFAULT 0,
    PriceYJ DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    Cess DOUBLE PRECISION DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    CanHourJF INTEGER DEFAULT 0,
    TotalSumHK DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    YHMoney DOUBLE PRECISION DEFAULT 0,
    YJMoney DOUBLE PRECISION DEFAULT 0,
    QDMoney DOUBLE PRECISION DEFAULT 0,
    DJQMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SKMoney DOUBLE PRECISION DEFAULT 0,
    BKZFMoney DOUBLE PRECISION DEFAULT 0,
    ZLMoney DOUBLE PRECISION DEFAULT 0,
    MinConsume DOUBLE PRECISION DEFAULT 0,
    MaxMans DOUBLE PRECISION DEFAULT 0,
    AmountBed INTEGER DEFAULT 0,
    IsHotel INTEGER DEFAULT 0,
    InvoiceFlag CITEXT COLLATE zhci DEFAULT '',
    CustomerCode CITEXT COLLATE zhci DEFAULT '',
    Customer CITEXT COLLATE zhci DEFAULT '',
    CorpName CITEXT COLLATE zhci DEFAULT '',
    Tel CITEXT COLLATE zhci DEFAULT '',
    Sex CITEXT COLLATE zhci DEFAULT '',
    CusSource CITEXT COLLATE zhci DEFAULT '',
    CusGrade CITEXT COLLATE zhci DEFAULT '',
    CusType CITEXT COLLATE zhci DEFAULT '',
    CusArea CITEXT COLLATE zhci DEFAULT '',
    CusAddress CITEXT COLLATE zhci DEFAULT '',
    IDClass CITEXT COLLATE zhci DEFAULT '',
    IDNumber CITEXT COLLATE zhci DEFAULT '',
    Address CITEXT COLLATE zhci DEFAULT '',
    CusCount INTEGER DEFAULT 1,
    InCK CITEXT COLLATE zhci DEFAULT '',
    OutCK CITEXT COLLATE zhci DEFAULT '',
    InAccount CITEXT COLLATE zhci DEFAULT '',
    OutAccount CITEXT COLLATE zhci DEFAULT '',
    InDepartMent CITEXT COLLATE zhci DEFAULT '',
    OutDepartMent CITEXT COLLATE zhci DEFAULT '',
    AutoCancel INTEGER DEFAULT 0,
    RoomTel CITEXT COLLATE zhci DEFAULT '',
    GateKeyCode CITEXT COLLATE zhci DEFAULT '',
    Remark TEXT,
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    Custom4 CITEXT COLLATE zhci DEFAULT '',
    Custom5 CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_Hotel_YDGL_BillCode ON Hotel_YDGL (BillCode);

-- Consumption lines of the hospitality bills, written by name from the goods-line record.
-- MtlType 1 a technician's service (CodeEx the technician, CusText1 "轮单" a rotation line),
-- 2 a room taken into the bill, 6 another time-charged item; IsRoom 1 a room-fee line; StopJS 1
-- time charging stopped; TDFlag 1 returned; PrintFlag 0 not yet printed as new consumption.
CREATE TABLE Hotel_XFMX (
    ID INTEGER NOT NULL PRIMARY KEY,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    OrderNo INTEGER DEFAULT 0,
    ObjID INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    ParentCode CITEXT COLLATE zhci DEFAULT '',
    CLCode CITEXT COLLATE zhci DEFAULT '',
    CLName CITEXT COLLATE zhci DEFAULT '',
    CodeEx CITEXT COLLATE zhci DEFAULT '',
    MtlType INTEGER DEFAULT 0,
    IsRoom INTEGER DEFAULT 0,
    HourJF INTEGER DEFAULT 0,
    RateType INTEGER DEFAULT 0,
    Unit CITEXT COLLATE zhci DEFAULT '',
    XHType CITEXT COLLATE zhci DEFAULT '',
    GroupName CITEXT COLLATE zhci DEFAULT '',
    Amount DOUBLE PRECISION DEFAULT 0,
    OriginPrice DOUBLE PRECISION DEFAULT 0,
    Agio DOUBLE PRECISION DEFAULT 1,
    CJPrice DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Cess DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    SumPEx DOUBLE PRECISION DEFAULT 0,
    SumCess DOUBLE PRECISION DEFAULT 0,
    JF DOUBLE PRECISION DEFAULT 0,
    SumJF DOUBLE PRECISION DEFAULT 0,
    XFDate TIMESTAMP,
    StopJS INTEGER DEFAULT 0,
    TDFlag INTEGER DEFAULT 0,
    Remark TEXT,
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    CusText1 CITEXT COLLATE zhci DEFAULT '',
    CusText2 CITEXT COLLATE zhci DEFAULT '',
    CusText3 CITEXT COLLATE zhci DEFAULT '',
    CusText4 CITEXT COLLATE zhci DEFAULT '',
    CusText5 CITEXT COLLATE zhci DEFAULT '',
    CusVal1 DOUBLE PRECISION DEFAULT 0,
    CusVal2 DOUBLE PRECISION DEFAULT 0,
    CusVal3 DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    CKName CITEXT COLLATE zhci DEFAULT '',
    PrintFlag INTEGER DEFAULT 0
);
CREATE INDEX ix_Hotel_XFMX_BillCode ON Hotel_XFMX (BillCode);

-- Seats with the code and name of their type.
CREATE VIEW v_Hotel AS
SELECT G.Code AS ObjCode, G.Name AS ObjName, M.* FROM Hotel M LEFT JOIN Hotel_Group G ON G.ID = M.ObjID;
CREATE VIEW v_YL_SP AS
SELECT G.Code AS ObjCode, G.Name AS ObjName, M.* FROM YL_SP M LEFT JOIN YL_SPGroup G ON G.ID = M.ObjID;

-- Each consumption line with its bill's seat, guest, dates and states; XFRemark is the line's own
-- remark.
CREATE VIEW v_HotelXF AS
SELECT X.*, X.Remark AS XFRemark, B.Code, B.BillDate, B.BeginDate, B.EndDate, B.Customer, B.CustomerCode,
    B.RZState, B.JSState, B.IsHotel, B.CusSource, B.CusType
FROM Hotel_XFMX X LEFT JOIN Hotel_BKKD B ON B.BillCode = X.BillCode;

-- The seats, seat types and technicians a fresh set starts with.
INSERT INTO Hotel_Group (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '01', '标准间', 1);
INSERT INTO Hotel_Group (ID, ParentID, Code, Name, OrderNo) VALUES (2, 0, '02', '豪华间', 2);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (1, 1, 1, '101', '101', '标准间', 0, 1, 268, 168, 40, 200, 0, 1, 2);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (2, 1, 2, '102', '102', '标准间', 0, 1, 268, 168, 40, 200, 0, 1, 2);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (3, 1, 3, '103', '103', '标准间', 0, 1, 268, 168, 40, 200, 0, 1, 2);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (4, 2, 1, '201', '201', '豪华间', 0, 1, 468, 268, 60, 300, 0, 1, 1);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (5, 2, 2, '202', '202', '豪华间', 0, 1, 468, 268, 60, 300, 0, 1, 1);
INSERT INTO Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (6, 2, 3, '203', '203', '豪华间', 0, 1, 468, 268, 60, 300, 0, 1, 1);
INSERT INTO CY_Group (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '01', '大厅', 1);
INSERT INTO CY_Table (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (1, 1, 1, 'A01', 'A01', '大厅', 0, 0, 0, 0, 0, 0, 200, 0, 0);
INSERT INTO CY_Table (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (2, 1, 2, 'A02', 'A02', '大厅', 0, 0, 0, 0, 0, 0, 200, 0, 0);
INSERT INTO CY_Table (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (3, 1, 3, 'A03', 'A03', '大厅', 0, 0, 0, 0, 0, 0, 200, 0, 0);
INSERT INTO CY_Table (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (4, 1, 4, 'A04', 'A04', '大厅', 0, 0, 0, 0, 0, 0, 200, 0, 0);
INSERT INTO YL_SPGroup (ID, ParentID, Code, Name, OrderNo) VALUES (1, 0, '01', 'KTV', 1);
INSERT INTO YL_Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (1, 1, 1, 'V01', 'V01', 'KTV', 0, 0, 0, 0, 120, 0, 300, 1, 0);
INSERT INTO YL_Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (2, 1, 2, 'V02', 'V02', 'KTV', 0, 0, 0, 0, 120, 0, 300, 1, 0);
INSERT INTO YL_Hotel (ID, ObjID, OrderNo, Code, Name, GroupName, State, IsHotel, PriceDay, PriceHalf, PriceHour, PriceYJ, MinConsume, CanHourJF, AmountBed) VALUES (3, 1, 3, 'V03', 'V03', 'KTV', 0, 0, 0, 0, 120, 0, 300, 1, 0);
INSERT INTO YL_JS (ID, ObjID, OrderNo, Code, Name, JSState) VALUES (1, 0, 1, 'T01', '技师1', '闲');
INSERT INTO YL_JS (ID, ObjID, OrderNo, Code, Name, JSState) VALUES (2, 0, 2, 'T02', '技师2', '闲');
INSERT INTO YL_JS (ID, ObjID, OrderNo, Code, Name, JSState) VALUES (3, 0, 3, 'T03', '技师3', '闲');

-- The front-desk editions' command trees gain their seat lists, in a group 前台资料 of their own:
-- the hotel rooms (1250) in 21 and 24, the dining tables (1251) in 22, and the KTV rooms, hand
-- tags and technicians (1252, 1253, 1254) in 24. The administrator holds every operation of them.
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (2120, 21, 0, '前台资料', 'XXXXXXXXXX', 0);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (2220, 22, 0, '前台资料', 'XXXXXXXXXX', 0);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (2420, 24, 0, '前台资料', 'XXXXXXXXXX', 0);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (21401, 2120, 1250, '客房资料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (22401, 2220, 1251, '餐桌资料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (24401, 2420, 1250, '客房资料', 'XXXXXXXXXX', 1);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (24402, 2420, 1252, '包厢资料', 'XXXXXXXXXX', 2);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (24403, 2420, 1253, '手牌资料', 'XXXXXXXXXX', 3);
INSERT INTO Sys_Roles (ID, ParentID, Code, Name, PermString, OrderNo) VALUES (24404, 2420, 1254, '技师资料', 'XXXXXXXXXX', 4);

INSERT INTO Sys_Permission (UserID, RoleID, PermString, IsRpt, PermID)
SELECT 1, R.ID, 'AAAAAAAXAA', 0, 1
FROM Sys_Roles AS R
WHERE R.ParentID IN (2120, 2220, 2420)
ORDER BY R.ID;
