-- The property tabs under the main grid of the list windows.
-- TabPropM: the upper strip of a list's tab set (SoftID), one row per group of pages; choosing a
-- tab lists the TabPropInfo rows whose ObjID is its TabData. A list without rows here shows the
-- lower strip alone.
CREATE TABLE TabPropM (
    ID INTEGER NOT NULL PRIMARY KEY,
    SoftID INTEGER DEFAULT 0,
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
CREATE INDEX ix_TabPropM_SoftID ON TabPropM (SoftID, OrderNo);

-- The pages of the edition lists (IDs 2601 to 2699): customers (tab set 2), suppliers (1),
-- members (3) and employees (7). ControlType: 4 detail text, 5 grid of related rows or bills,
-- 6 attachments, 7 remark.
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (2601, 2, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (2602, 2, 0, 2, 1, '往来单据', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 48),
    (2603, 2, 0, 3, 1, '附件', 0, 1002, 0, 1, 'Pub_CustomerFJ', '', '', 0, 6, 0),
    (2604, 2, 0, 4, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0),
    (2611, 1, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (2612, 1, 0, 2, 1, '往来单据', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 31),
    (2613, 1, 0, 3, 1, '附件', 0, 1002, 0, 1, 'Pub_VenderFJ', '', '', 0, 6, 0),
    (2614, 1, 0, 4, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0),
    (2621, 3, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (2622, 3, 0, 2, 1, '储值记录', 0, 2692, 0, 1, 'Mem_Pay', '', '', 0, 5, 0),
    (2623, 3, 0, 3, 1, '消费单据', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 48),
    (2624, 3, 0, 4, 1, '备注', 0, 0, 0, 0, '', '', '', 0, 7, 0),
    (2631, 7, 0, 1, 1, '详细资料', 0, 0, 0, 0, '', '', '', 0, 4, 0),
    (2632, 7, 0, 2, 1, '附件', 0, 1002, 0, 1, 'RS_EmployeeFJ', '', '', 0, 6, 0);

-- The bill page: the bills of a partner.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (2691, 'JXC_IOCK', '往来单据', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (2691, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (2691, 2, 'Code', '单据编号', '单据编号', 1500, 8, 1, '', 0, 1, 'Desc', 0, 'tpRead', 0, 0),
    (2691, 3, 'OrderType', '单据类型', '单据类型', 1000, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 4, 'BillDate', '单据日期', '单据日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 5, 'Customer', '客户', '客户', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 6, 'Vender', '供应商', '供应商', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 7, 'TotalPrice', '金额', '金额', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 8, 'EmpMan', '经手人', '经手人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (2691, 9, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- The stored-value page of a member.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (2692, 'Mem_Pay', '储值记录', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (2692, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (2692, 2, 'Code', '单号', '单号', 1500, 8, 1, '', 0, 1, 'Desc', 0, 'tpRead', 0, 0),
    (2692, 3, 'JFDate', '储值日期', '储值日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (2692, 4, 'JFValue', '储值金额', '储值金额', 1100, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (2692, 5, 'JF', '积分', '积分', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (2692, 6, 'BillMan', '经办人', '经办人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (2692, 7, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- The columns a user may change in place in the lists: telephone, mobile, e-mail, remark, the
-- member's card type (a value list) and the employee's birthday (a date).
UPDATE GridDisp SET EditType = 'tpEdit'
 WHERE GridType IN (2601, 2602, 2603, 2607) AND Key IN ('Phone', 'CorpTel', 'Tel', 'Mobile', 'Email', 'Remark');
UPDATE GridDisp SET EditType = 'tpCombo' WHERE GridType = 2603 AND Key = 'MemCardType';
UPDATE GridDisp SET EditType = 'tpDate' WHERE GridType = 2607 AND Key = 'Birthday';

-- The record form of a stored-value page row: a member's payment under the member.
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (2692, 0, 0, 2692, '储值记录', '储值记录', 'Mem_Pay', 'Member', '', 'ObjID', 1704, '', '', '', 1, 'CZ', 'JFDate', 'yyyymmdd-0000', 3, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(269201, 2692, 2692, 'Code', '储值单号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '储值单号'),
(269202, 2692, 2692, 'JFDate', '储值日期', 'JFDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 0, 0, '储值日期'),
(269203, 2692, 2692, 'JFValue', '储值金额', 'JFValue', 0, 2, 2, 1, 1, 0, 5, 0, 0, 1, 0, '储值金额'),
(269204, 2692, 2692, 'JF', '赠送积分', 'JF', 0, 2, 4, 1, 1, 0, 5, 0, 0, 0, 0, '赠送积分'),
(269205, 2692, 2692, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 2, 0, 8, 0, 0, 0, 0, '备注');

-- The scrapping form of an asset (record kind 5010): the asset's own row, its reason and date.
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (5010, 0, 0, 5010, '资产清理', '资产清理', 'EquipMent', '', '', 'GroupID', 0, '', '', '', 0, '', '', '', 3, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(501001, 5010, 5010, 'Code', '资产编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '资产编码'),
(501002, 5010, 5010, 'Name', '资产名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '资产名称'),
(501003, 5010, 5010, 'DelReason', '清理原因', 'DelReason', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '清理原因'),
(501004, 5010, 5010, 'DelDate', '清理日期', 'DelDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '清理日期'),
(501005, 5010, 5010, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 2, 0, 8, 0, 0, 0, 0, '备注');
