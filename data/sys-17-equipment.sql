-- Equipment: the record type of the asset detail rows (Equip_MX), which the asset lists generate
-- one per unit of an asset.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (5120, 0, 0, 5120, '资产明细', '资产明细', 'Equip_MX', '', '', 'ObjID', 0, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);

-- The asset list (list definition 5): assets grouped by their department (Sys_UGroup), with the
-- columns its batch jobs read and change.
INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName, ViewName, ParentKey, StrIndex, StrNavIndex)
VALUES (5, '固定资产', '固定资产', 5101, 'Sys_UGroup', 'EquipMent', '', 'GroupID', '', '');

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (5101, 'EquipMent', '固定资产', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5101, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5101, 2, 'Code', '资产编码', '资产编码', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 3, 'Name', '资产名称', '资产名称', 1600, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 4, 'XHType', '规格型号', '规格型号', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 5, 'UseState', '使用状态', '使用状态', 1000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 6, 'BeginDate', '启用日期', '启用日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 7, 'UseYears', '使用年限', '使用年限', 900, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5101, 8, 'Amount', '数量', '数量', 800, 5, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5101, 9, 'DayRent', '日租金', '日租金', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (5101, 10, 'AuthStatus', '审批状态', '审批状态', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (5101, 11, 'GroupID', '部门', '部门', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- The asset record the list adds and edits.
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (5101, 0, 0, 5101, '固定资产', '固定资产', 'EquipMent', 'Sys_UGroup', '', 'GroupID', 1714, '', '', '', 0, '', 'BeginDate', '', 4, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(510101, 5101, 5101, 'Code', '资产编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '资产编码'),
(510102, 5101, 5101, 'Name', '资产名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '资产名称'),
(510103, 5101, 5101, 'XHType', '规格型号', 'XHType', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '规格型号'),
(510104, 5101, 5101, 'BeginDate', '启用日期', 'BeginDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '启用日期'),
(510105, 5101, 5101, 'UseYears', '使用年限', 'UseYears', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '使用年限'),
(510106, 5101, 5101, 'AmountDJ', '登记数量', 'AmountDJ', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '登记数量'),
(510107, 5101, 5101, 'Price', '单价', 'Price', 0, 4, 2, 1, 1, 0, 5, 0, 0, 0, 0, '单价'),
(510108, 5101, 5101, 'DayRent', '日租金', 'DayRent', 0, 4, 4, 1, 1, 0, 5, 0, 0, 0, 0, '日租金');
