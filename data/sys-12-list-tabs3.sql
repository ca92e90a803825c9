-- The style designer "数据字段设置": the columns of its type list (record types, grid kind 115)
-- and of its print-template list (grid kind 116).
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (115, 'DBTblList', '数据类型', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (115, 1, 'ID', '编号', '编号', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (115, 2, 'ParentID', '上级', '上级', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (115, 3, 'Caption', '名称', '名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 4, 'tblName', '数据表', '数据表', 1500, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 5, 'GridType', '表格类型', '表格类型', 900, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 6, 'ParentPath', '报表目录', '报表目录', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 7, 'RptFileName', '缺省报表', '缺省报表', 1500, 8, 1, '', 0, 0, '', 0, 'tpButtonEdit', 0, 0),
    (115, 8, 'AutoCode', '自动编号', '自动编号', 1000, 3, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (115, 9, 'PreCode', '编号前缀', '编号前缀', 900, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 10, 'DateField', '日期字段', '日期字段', 1000, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 11, 'Format', '编号格式', '编号格式', 1300, 8, 1, '', 0, 0, '', 0, 'tpDropDown', 0, 0),
    (115, 12, 'Rows', '行数', '行数', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 13, 'Cols', '列数', '列数', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 14, 'RowHeight', '行高', '行高', 600, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 15, 'ColWidth', '输入框宽', '输入框宽', 800, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 16, 'lblWidth', '标题宽', '标题宽', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 17, 'SpaceColWidth', '列间距', '列间距', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (115, 18, 'SpaceRowHeight', '行间距', '行间距', 700, 3, 7, '', 0, 0, '', 0, 'tpEdit', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (116, 'DBTblDftRpt', '缺省报表', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (116, 1, 'ID', '编号', '编号', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (116, 2, 'FileName', '报表文件', '报表文件', 2600, 8, 1, '', 0, 0, '', 0, 'tpButtonEdit', 0, 0),
    (116, 3, 'OrderNo', '顺序', '顺序', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- The record types of the edition are listed under its category "进销存管理".
UPDATE DBTblList SET SoftID = 14 WHERE SoftID = 0 OR SoftID IS NULL;
