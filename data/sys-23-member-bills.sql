-- The member bills opened from a member's page of bills: points awarded (46) and points redeemed
-- (47). They move no goods; their TotalJF is counted into the member's points.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide) VALUES (46, 46, '会员积分单', '会员积分单', '会员积分单', 2, 2, 0, 0, 0, 0, 'HYJF', 'yyyymmdd', '', '', 0);
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide) VALUES (47, 47, '积分兑换单', '积分兑换单', '积分兑换单', 2, 2, 0, 0, 0, 0, 'JFDH', 'yyyymmdd', '', '', 0);

-- A member's pages of these bills, before the remark page.
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (2625, 3, 0, 4, 1, '积分单据', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 46),
    (2626, 3, 0, 5, 1, '积分兑换', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 47);
UPDATE TabPropInfo SET OrderNo = 6 WHERE ID = 2624;

-- They are laid out as a cash sale is, without its cash account: the member, the warehouse the
-- goods of a redemption leave, the salesman and a remark over goods lines of their own kinds.
UPDATE OrderList SET ChildGridType = 90000 + ID, Rows = 4, Cols = 3, RowHeight = 300, ColWidth = 1800, lblWidth = 1000,
    SpaceColWidth = 100, SpaceRowHeight = 60, GridType = 810041, ParentPath = '单据',
    RptFileName = CASE WHEN ID = 46 THEN '会员积分单.tab' ELSE '积分兑换单.tab' END
WHERE ID IN (46, 47);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name)
SELECT K.ID * 100 + F.ID - 4400, K.ID, F.GridType, K.ID, F.Code, F.Title, F.Field, F.Style, F.Row, F.Col, F.RowCount, F.ColCount, F.HasButton, F.DataType, F.DataFormat, F.IsLocked, F."NotNull", F.CmbStyle, F.Name
FROM OrderField AS F CROSS JOIN OrderList AS K
WHERE F.ObjID = 44 AND F.Code <> 'InAccount' AND K.ID IN (46, 47);
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 90000 + K.ID, G.TblName, K.Caption || '明细', G.RowHeight, G.FixRows, G.WordWrap, G.SoftID
FROM GridList AS G CROSS JOIN OrderList AS K
WHERE G.GridType = 90044 AND K.ID IN (46, 47);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT 90000 + K.ID, D.OrderNo, D.Key, D.Name, D.Caption, D.Width, D.DataType, D.Alignment, D.Format, D.IsHidden, D.SqlNo, D.SortMode, D.SQLFlag, D.EditType, D.DBNotExist, D.FlagC
FROM GridDisp AS D CROSS JOIN OrderList AS K
WHERE D.GridType = 90044 AND K.ID IN (46, 47);
INSERT INTO OrderDftRpt (ID, ObjID, FileName, OrderNo)
SELECT 100000 + ID, ID, '单据套打.tab', 2 FROM OrderList WHERE ID IN (46, 47);
INSERT INTO OrderDftRpt (ID, ObjID, FileName, OrderNo)
SELECT ID, ID, RptFileName, 1 FROM OrderList WHERE ID IN (46, 47);
