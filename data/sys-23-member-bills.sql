-- The member bills opened from a member's page of bills: points awarded (46) and points redeemed
-- (47). They move no goods; their TotalJF is counted into the member's points.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide) VALUES (46, 46, '会员积分单', '会员积分单', '会员积分单', 2, 14, 0, 0, 0, 0, 'HYJF', 'yyyymmdd', '', '', 0);
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide) VALUES (47, 47, '积分兑换单', '积分兑换单', '积分兑换单', 2, 14, 0, 0, 0, 0, 'JFDH', 'yyyymmdd', '', '', 0);

-- A member's pages of these bills, before the remark page.
INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (2625, 3, 0, 4, 1, '积分单据', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 46),
    (2626, 3, 0, 5, 1, '积分兑换', 0, 2691, 0, 1, 'JXC_IOCK', '', '', 0, 5, 47);
UPDATE TabPropInfo SET OrderNo = 6 WHERE ID = 2624;
