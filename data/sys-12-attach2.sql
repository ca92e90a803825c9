-- The attachment grid of the list window's attachment pages (grid kind 1002): the file rows of the
-- file-server mode, in their order. FileDate and NoteF are read only in the grid browse mode.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
SELECT 1002, '', '附件', 300, 1, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM GridList WHERE GridType = 1002);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC
FROM (
    SELECT 1002 AS GridType, 1 AS OrderNo, 'ID' AS Key, '编号' AS Name, '编号' AS Caption, 600 AS Width, 3 AS DataType, 7 AS Alignment, '' AS Format, 1 AS IsHidden, 2 AS SqlNo, '' AS SortMode, 0 AS SQLFlag, 'tpRead' AS EditType, 0 AS DBNotExist, 0 AS FlagC
    UNION ALL SELECT 1002, 2, 'OrderNo', '序号', '序号', 600, 3, 7, '', 0, 1, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 3, 'FileName', '文件名称', '文件名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 4, 'FileExt', '类型', '类型', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 5, 'FilePath', '服务器目录', '服务器目录', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 6, 'FileLength', '大小', '大小', 1000, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 7, 'FileDate', '文件日期', '文件日期', 2000, 7, 1, 'yyyy-MM-dd hh:mm', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 8, 'Cont', '内容', '内容', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 9, 'NoteF', '说明', '说明', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 10, 'EmpMan', '经办人', '经办人', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
    UNION ALL SELECT 1002, 11, 'Remark', '备注', '备注', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0
) AS cols
WHERE NOT EXISTS (SELECT 1 FROM GridDisp WHERE GridType = 1002);
