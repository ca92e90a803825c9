-- What the assembly bill, the bill query's printing and the dictionary windows still needed of
-- the system database. Conventions are in data/README.md. This file is never edited once landed.

-- An assembly and dismantling bill names in its header whether it assembles or dismantles, and
-- the goods it makes or takes apart: code (picked), name, unit, quantity, price and amount.
UPDATE OrderList SET Rows = 4 WHERE ID = 58;
UPDATE OrderField SET Row = 1, Col = 4 WHERE ID = 5803;
UPDATE OrderField SET Row = 1, Col = 6 WHERE ID = 5804;
UPDATE OrderField SET Row = 4 WHERE ID = 5805;
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (5806, 58, 0, 58, 'ZZCXType', '类型', '@类型', 1, 1, 2, 1, 1, 0, 0, 0, 0, 0, 1, '类型'),
    (5807, 58, 0, 58, 'CLCode', '商品编号', '@商品编号', 0, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, '商品编号'),
    (5808, 58, 0, 58, 'CLName', '商品名称', '@商品名称', 0, 2, 4, 1, 1, 0, 0, 0, 1, 0, 0, '商品名称'),
    (5809, 58, 0, 58, 'Unit', '单位', '@单位', 0, 2, 6, 1, 1, 0, 0, 0, 1, 0, 0, '单位'),
    (5810, 58, 0, 58, 'Amount', '数量', '@数量', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '数量'),
    (5811, 58, 0, 58, 'Price', '单价', '@单价', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '单价'),
    (5812, 58, 0, 58, 'TotalPrice', '金额', '@金额', 0, 3, 6, 1, 1, 0, 5, 0, 1, 0, 0, '金额');

-- The bill list of the kind keeps a hidden column for each new header field, so the designer can
-- place it again once removed.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT L.GridType, 10000 + MIN(F.ID), F.Code, MIN(F.Title), MIN(F.Title), 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 1, 0
FROM OrderField AS F
INNER JOIN OrderList AS L ON L.ID = F.ObjID
WHERE F.ObjID = 58 AND L.GridType <> 0 AND F.Code IS NOT NULL AND F.Code <> ''
    AND NOT EXISTS (SELECT 1 FROM GridDisp AS D WHERE D.GridType = L.GridType AND D.Key = F.Code)
GROUP BY L.GridType, F.Code;

-- The goods kinds offer, after their own bill template, one that prints the lines of several
-- bills together, ordered and headed by bill number: the bill query prints the chosen bills
-- through it.
INSERT INTO OrderDftRpt (ID, ObjID, FileName, OrderNo)
SELECT 100000 + ID, ID, '单据套打.tab', 2 FROM OrderList
WHERE ID IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 33, 35, 36, 41, 42, 43, 44, 45, 51, 52, 53, 54, 55, 56, 57, 58);

-- The record an entry of a tree dictionary is added with: its code and name. The dictionary
-- editor places the stored row under the chosen node.
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (12, 0, 0, 12, '字典项目', '字典项目', 'Pub_TypeDetail', '', '', '', 0, '', '', '', 0, '', '', '', 1, 4, 300, 2000, 1000, 100, 60);
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(1201, 12, 12, 'Code', '编码', '@编码', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '编码'),
(1202, 12, 12, 'Name', '名称', '@名称', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '名称');

-- The user list of the permissions window: users by group, without their passwords.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (534, 'Sys_Users', '用户设置', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (534, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (534, 2, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 1, 'Asc', 1, 'tpRead', 0, 0),
    (534, 3, 'Name', '用户名', '用户名', 1400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (534, 4, 'GroupName', '部门', '部门', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, Name, Caption, tblName, TableGroup, TableView, TGField, MsgID, StrNavIndex, PropIDList, RptFileName, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (534, 0, 0, 534, '用户设置', '用户设置', 'Sys_Users', 'Sys_UGroup', '', 'GroupID', 1133, '', '', '', 300, 2000, 1000, 100, 60);

-- A project-audit row opens the record it audits as a record of its type and owner: the list
-- keeps both, hidden.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4089, 14, 'OrderType', '文档类型', '文档类型', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (4089, 15, 'ObjID', '所属', '所属', 0, 2, 1, '', 1, 0, '', 0, 'tpRead', 0, 0);
