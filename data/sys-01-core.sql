-- System database "qxcfg.sys": versions, editions, window positions and the
-- metadata behind the generic windows (grid kinds, bill kinds, record types,
-- report definitions).
-- Conventions are in data/README.md. This file is never edited once landed.

-- Version of the system database's own layout. Start-up reads the row with
-- the highest DBSysVer and runs the layout upgrades below that level.
CREATE TABLE DBInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    DBVer INTEGER DEFAULT 0,
    DBSysVer INTEGER DEFAULT 0
);

-- Version of the metadata content. Newer definition columns are only read
-- from a given ValueF on.
CREATE TABLE SysVer (
    ID INTEGER NOT NULL PRIMARY KEY,
    ValueF DOUBLE PRECISION DEFAULT 0
);

-- First row's ValueF is 1 once the definitions have been copied in, so the
-- one-time copy from the definition source file does not run again.
CREATE TABLE SysInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    ValueF DOUBLE PRECISION DEFAULT 0
);

-- One row per edition and one per list window, keyed by SoftID.
CREATE TABLE SoftParm (
    SoftID INTEGER NOT NULL PRIMARY KEY,
    Name CITEXT COLLATE zhci,
    Caption CITEXT COLLATE zhci,
    GridType INTEGER DEFAULT 0,
    TableGroup VARCHAR(100),
    TableName VARCHAR(100),
    ViewName VARCHAR(100),
    ParentKey VARCHAR(100),
    StrIndex TEXT,
    StrNavIndex TEXT,
    RoleStrIndex TEXT,
    StrGridListIndex TEXT,
    RptStrIndex TEXT,
    DftDBMtlFile VARCHAR(255),
    TableColor VARCHAR(100),
    ColorObjID INTEGER DEFAULT 0,
    DftCfgFile VARCHAR(255),
    DBIDIndex TEXT,
    CheckList TEXT,
    TableList TEXT
);

-- Remembered window positions and panel sizes, one row per text key.
-- Sizes are twips. "Left" is a reserved word, hence quoted.
CREATE TABLE RegPostion (
    Name CITEXT COLLATE zhci NOT NULL PRIMARY KEY,
    State INTEGER DEFAULT 0,
    "Left" INTEGER DEFAULT 0,
    Top INTEGER DEFAULT 0,
    Width INTEGER DEFAULT 0,
    Height INTEGER DEFAULT 0
);

-- Grid kinds: one row per kind with its display options.
CREATE TABLE GridList (
    GridType INTEGER NOT NULL PRIMARY KEY,
    TblName CITEXT COLLATE zhci,
    ChineseName CITEXT COLLATE zhci,
    RowHeight INTEGER DEFAULT 0,
    FixRows INTEGER DEFAULT 1,
    WordWrap SMALLINT DEFAULT 0,
    SoftID INTEGER DEFAULT 0
);

CREATE INDEX ix_GridList_SoftID ON GridList (SoftID);

-- Columns of the grid kinds. Rows copied in from style files arrive without
-- an ID, so the table numbers them itself. IsHidden is 0/1 (SQL text writes
-- 1 and 0, not True and False). Keys are not unique per kind on purpose:
-- a layout drops the later of two equal keys instead.
CREATE TABLE GridDisp (
    ID AUTOID,
    GridType INTEGER NOT NULL DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    Key CITEXT COLLATE zhci,
    Name VARCHAR(250),
    Caption CITEXT COLLATE zhci,
    Width INTEGER DEFAULT 0,
    DataType INTEGER DEFAULT 0,
    Alignment INTEGER DEFAULT 0,
    Format VARCHAR(100),
    IsHidden SMALLINT DEFAULT 0,
    SqlNo INTEGER DEFAULT 0,
    SortMode VARCHAR(50),
    SQLFlag INTEGER DEFAULT 0,
    EditType VARCHAR(50),
    DBNotExist INTEGER DEFAULT 0,
    FlagC INTEGER DEFAULT 0
);

CREATE INDEX ix_GridDisp_GridType ON GridDisp (GridType, OrderNo);

-- Report definitions and their groups, a tree through ParentID. The group
-- tree service also writes Code and RelKey when it adds a group.
CREATE TABLE AnlyList (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0,
    RelKey VARCHAR(255),
    IsHide INTEGER DEFAULT 0,
    IsTip INTEGER DEFAULT 0,
    TipDays INTEGER DEFAULT 0,
    SqlQuery TEXT,
    SqlConType INTEGER DEFAULT 0,
    DateCode VARCHAR(100),
    BuildType INTEGER DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    RptFileName VARCHAR(255),
    TblName VARCHAR(100),
    GroupCode VARCHAR(255),
    ChartType INTEGER DEFAULT 0,
    ShowXJ SMALLINT DEFAULT 0,
    ShowZJ SMALLINT DEFAULT 0
);

CREATE INDEX ix_AnlyList_ParentID ON AnlyList (ParentID, OrderNo);

-- Bill kinds. The layout constants (Rows ... SpaceRowHeight) place the
-- header fields of the kind's bill window.
CREATE TABLE OrderList (
    ID INTEGER NOT NULL PRIMARY KEY,
    OrderType INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    Caption CITEXT COLLATE zhci,
    OrderCaption CITEXT COLLATE zhci,
    BusinessType INTEGER DEFAULT 0,
    SoftID INTEGER DEFAULT 0,
    InOutType INTEGER DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    ChildGridType INTEGER DEFAULT 0,
    RelGridType INTEGER DEFAULT 0,
    GridTypeG INTEGER DEFAULT 0,
    PreCode CITEXT COLLATE zhci,
    Format VARCHAR(50),
    RptFileName VARCHAR(255),
    ParentPath VARCHAR(255),
    TableGroup VARCHAR(100),
    TableGroupEx VARCHAR(100),
    TableName VARCHAR(100),
    TableProp VARCHAR(100),
    TableSubView VARCHAR(100),
    TGField VARCHAR(100),
    tblName VARCHAR(100),
    TableView VARCHAR(100),
    StrNavIndex TEXT,
    IsHide INTEGER DEFAULT 0,
    Rows INTEGER DEFAULT 0,
    Cols INTEGER DEFAULT 0,
    RowHeight INTEGER DEFAULT 0,
    ColWidth INTEGER DEFAULT 0,
    lblWidth INTEGER DEFAULT 0,
    SpaceColWidth INTEGER DEFAULT 0,
    SpaceRowHeight INTEGER DEFAULT 0
);

CREATE INDEX ix_OrderList_OrderType ON OrderList (OrderType);

-- Header input fields of the bill kinds (ObjID = OrderList.ID).
-- "NotNull" is a reserved word, hence quoted.
CREATE TABLE OrderField (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Title CITEXT COLLATE zhci,
    Field CITEXT COLLATE zhci,
    Style INTEGER DEFAULT 0,
    Row INTEGER DEFAULT 0,
    Col INTEGER DEFAULT 0,
    RowCount INTEGER DEFAULT 1,
    ColCount INTEGER DEFAULT 1,
    HasButton INTEGER DEFAULT 0,
    DataType INTEGER DEFAULT 0,
    DataFormat INTEGER DEFAULT 0,
    IsLocked SMALLINT DEFAULT 0,
    IsMultiLine SMALLINT DEFAULT 0,
    "NotNull" SMALLINT DEFAULT 0,
    CmbStyle INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci
);

CREATE INDEX ix_OrderField_ObjID ON OrderField (ObjID);

-- Record types (objects) shown by the list window and the record dialog.
-- AutoCode and HasToolBar are 0/1.
CREATE TABLE DBTblList (
    ID INTEGER NOT NULL PRIMARY KEY,
    SoftID INTEGER DEFAULT 0,
    ParentID INTEGER DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    GridTypeC INTEGER DEFAULT 0,
    GridTypeG INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    Caption CITEXT COLLATE zhci,
    tblName VARCHAR(100),
    TableGroup VARCHAR(100),
    TableView VARCHAR(100),
    TableSub VARCHAR(100),
    TableSubView VARCHAR(100),
    TableRel VARCHAR(100),
    DateCode VARCHAR(100),
    TGField VARCHAR(100),
    RelField VARCHAR(100),
    PropType INTEGER DEFAULT 0,
    MsgID INTEGER DEFAULT 0,
    NeedAuth INTEGER DEFAULT 0,
    ShowSelObj INTEGER DEFAULT 0,
    ShowExec INTEGER DEFAULT 0,
    StrNavIndex TEXT,
    PropIDList TEXT,
    HasToolBar SMALLINT DEFAULT 0,
    ControlType INTEGER DEFAULT 0,
    ParentPath VARCHAR(255),
    RptFileName VARCHAR(255),
    AutoCode SMALLINT DEFAULT 0,
    PreCode CITEXT COLLATE zhci,
    DateField VARCHAR(100),
    Format VARCHAR(50),
    Rows INTEGER DEFAULT 0,
    Cols INTEGER DEFAULT 0,
    RowHeight INTEGER DEFAULT 0,
    ColWidth INTEGER DEFAULT 0,
    lblWidth INTEGER DEFAULT 0,
    SpaceColWidth INTEGER DEFAULT 0,
    SpaceRowHeight INTEGER DEFAULT 0
);

CREATE INDEX ix_DBTblList_GridType ON DBTblList (GridType);
CREATE INDEX ix_DBTblList_SoftID ON DBTblList (SoftID);

-- Input fields of the record types (ObjID = DBTblList.ID); same layout as
-- OrderField without OrderType.
CREATE TABLE DBTblField (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER NOT NULL DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci,
    Title CITEXT COLLATE zhci,
    Field CITEXT COLLATE zhci,
    Style INTEGER DEFAULT 0,
    Row INTEGER DEFAULT 0,
    Col INTEGER DEFAULT 0,
    RowCount INTEGER DEFAULT 1,
    ColCount INTEGER DEFAULT 1,
    HasButton INTEGER DEFAULT 0,
    DataType INTEGER DEFAULT 0,
    DataFormat INTEGER DEFAULT 0,
    IsLocked SMALLINT DEFAULT 0,
    IsMultiLine SMALLINT DEFAULT 0,
    "NotNull" SMALLINT DEFAULT 0,
    CmbStyle INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci
);

CREATE INDEX ix_DBTblField_ObjID ON DBTblField (ObjID);
