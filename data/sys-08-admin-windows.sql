-- The system-log viewer (grid kind 110): the time column is wide enough for the whole
-- "yyyy-MM-dd hh:mm:ss" text.
-- This file is never edited once landed.
UPDATE GridDisp SET Width = 2400 WHERE GridType = 110 AND Key = 'OccurTime' AND Width < 2400;

-- The property tabs of the list windows: one row per tab of a tab set (SoftID: an edition
-- number or a list definition's tab-set number), built in OrderNo order. The property-tab
-- settings change TabVisible (1 shown, 0 hidden), TabCaption and OrderNo of existing rows.
CREATE TABLE TabPropInfo (
    ID INTEGER NOT NULL PRIMARY KEY,
    SoftID INTEGER DEFAULT 0,
    ObjID INTEGER DEFAULT 0,
    OrderNo INTEGER DEFAULT 0,
    TabVisible INTEGER DEFAULT 1,
    TabCaption CITEXT COLLATE zhci,
    TabData INTEGER DEFAULT 0,
    GridType INTEGER DEFAULT 0,
    GridChild INTEGER DEFAULT 0,
    HasToolBar SMALLINT DEFAULT 0,
    TableName VARCHAR(100),
    ChildTableName VARCHAR(100),
    ViewName VARCHAR(100),
    GridChildWidth INTEGER DEFAULT 0,
    ControlType INTEGER DEFAULT 0,
    OrderType INTEGER DEFAULT 0
);

CREATE INDEX ix_TabPropInfo_SoftID ON TabPropInfo (SoftID, OrderNo);

-- The grid of the property-tab settings (kind 112): the tab's caption and whether it shows;
-- ID stays hidden and identifies the row.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (112, 'TabPropInfo', '属性页', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (112, 1, 'ID', '编号', '编号', 600, 5, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (112, 2, 'TabCaption', '属性页名称', '属性页名称', 2400, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (112, 3, 'TabVisible', '显示', '显示', 720, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (112, 4, 'TableName', '数据表', '数据表', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
