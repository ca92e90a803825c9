-- The metadata designer over the bill kinds: the columns of its type list (grid kind 114), the
-- kinds' categories, their layout width counted in grid columns, the content texts of the placed
-- fields, and the header fields the bill-list grid kinds offer for placing.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (114, 'OrderList', '单据类型', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (114, 1, 'ID', '编号', '编号', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (114, 2, 'Name', '类型', '类型', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (114, 3, 'Caption', '名称', '名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 4, 'tblName', '数据表', '数据表', 1500, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 5, 'GridType', '表格类型', '表格类型', 900, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 6, 'ParentPath', '报表目录', '报表目录', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 7, 'RptFileName', '缺省报表', '缺省报表', 1500, 8, 1, '', 0, 0, '', 0, 'tpButtonEdit', 0, 0),
    (114, 8, 'PreCode', '编号前缀', '编号前缀', 900, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 9, 'Format', '编号格式', '编号格式', 1300, 8, 1, '', 0, 0, '', 0, 'tpDropDown', 0, 0),
    (114, 10, 'Rows', '行数', '行数', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 11, 'Cols', '列数', '列数', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 12, 'RowHeight', '行高', '行高', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 13, 'ColWidth', '输入框宽', '输入框宽', 800, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 14, 'lblWidth', '标题宽', '标题宽', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 15, 'SpaceColWidth', '列间距', '列间距', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (114, 16, 'SpaceRowHeight', '行间距', '行间距', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0);

-- The designer lists bill kinds by category: 1 purchasing, 2 sales, 3 warehouse, 5 cash and bank,
-- 0 the others.
UPDATE OrderList SET SoftID = CASE
    WHEN ID IN (1, 4, 5, 9, 31, 33, 35, 36) THEN 1
    WHEN ID IN (2, 3, 41, 42, 43, 44, 45) THEN 2
    WHEN ID IN (51, 52, 53, 54, 55, 56, 57, 58, 2451) THEN 3
    WHEN ID IN (61, 62, 63, 71, 81, 101) THEN 5
    ELSE 0 END;

-- Cols counts the layout grid's columns, a title and a content column per field.
UPDATE OrderList SET Cols = Cols * 2 WHERE Cols > 0;

-- A placed field's content text is "@" and its caption.
UPDATE OrderField SET Field = CASE WHEN Code LIKE 'rem_ark%' THEN '@备注说明行' ELSE '@' || Title END;
UPDATE DBTblField SET Field = CASE WHEN Code LIKE 'rem_ark%' THEN '@备注说明行' ELSE '@' || Title END;

-- Every header field a bill kind places is a column of its bill-list grid kind, hidden when the
-- list does not show it, so the designer can place a removed field again.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT L.GridType, 10000 + MIN(F.ID), F.Code, MIN(F.Title), MIN(F.Title), 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 1, 0
FROM OrderField AS F
INNER JOIN OrderList AS L ON L.ID = F.ObjID
WHERE L.GridType <> 0 AND F.Code IS NOT NULL AND F.Code <> '' AND F.Code NOT LIKE 'rem_ark%'
    AND NOT EXISTS (SELECT 1 FROM GridDisp AS D WHERE D.GridType = L.GridType AND D.Key = F.Code)
GROUP BY L.GridType, F.Code;
