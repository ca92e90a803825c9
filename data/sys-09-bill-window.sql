-- The bill window of the sales issue (kind 41): the layout constants of its header, its header
-- fields and the grid kind of its lines (9041, "销售出库单明细").
-- Conventions are in data/README.md. This file is never edited once landed.
-- Header fields: Row and Col place a field (Col in half steps, 2 = first column); Style 0 text,
-- 1 list, 2 date; HasButton 1 adds a "..." button. Lengths are twips; the column gap leaves
-- room for a button. Prices and the discount are not summed in the total row (DataType 0).

UPDATE OrderList SET ChildGridType = 9041, Rows = 4, Cols = 3, RowHeight = 300, ColWidth = 1800,
    lblWidth = 1400, SpaceColWidth = 400, SpaceRowHeight = 80 WHERE ID = 41;

INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, IsMultiLine, "NotNull", CmbStyle, Name) VALUES
    (904101, 41, 0, 41, 'Customer', '客户', 'Customer', 1, 1, 2, 1, 1, 1, 8, 0, 0, 0, 1, 0, '客户'),
    (904102, 41, 0, 41, 'CustomerCode', '客户编号', 'CustomerCode', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, 0, '客户编号'),
    (904103, 41, 0, 41, 'OutCK', '出货仓库', 'OutCK', 1, 1, 6, 1, 1, 0, 8, 0, 0, 0, 1, 1, '出货仓库'),
    (904104, 41, 0, 41, 'LinkMan', '联系人', 'LinkMan', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, 0, '联系人'),
    (904105, 41, 0, 41, 'LinkCall', '联系电话', 'LinkCall', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, 0, '联系电话'),
    (904106, 41, 0, 41, 'EmpMan', '业务员', 'EmpMan', 1, 2, 6, 1, 1, 1, 8, 0, 0, 0, 0, 0, '业务员'),
    (904107, 41, 0, 41, 'JHAddress', '送货地址', 'JHAddress', 0, 3, 2, 1, 2, 0, 8, 0, 0, 0, 0, 0, '送货地址'),
    (904108, 41, 0, 41, 'TotalPrice', '合计金额', 'TotalPrice', 0, 3, 6, 1, 1, 0, 5, 0, 1, 0, 0, 0, '合计金额'),
    (904109, 41, 0, 41, 'Remark', '备注', 'Remark', 0, 4, 2, 1, 3, 0, 8, 0, 0, 0, 0, 0, '备注');

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (9041, 'JXC_IOCKCJB', '销售出库单明细', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (9041, 1, 'CLCode', '商品编码', '商品编码', 1400, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (9041, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (9041, 3, 'XHType', '规格型号', '规格型号', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (9041, 4, 'Unit', '单位', '单位', 700, 8, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (9041, 5, 'Amount', '数量', '数量', 1000, 5, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (9041, 6, 'OriginPrice', '单价', '单价', 1000, 0, 7, '0.00', 0, 0, '', 0, 'tpText', 0, 0),
    (9041, 7, 'Agio', '折扣', '折扣', 700, 0, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (9041, 8, 'Price', '折后单价', '折后单价', 1000, 0, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (9041, 9, 'SumP', '金额', '金额', 1200, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (9041, 10, 'Remark', '备注', '备注', 1600, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0);
