-- The payroll months window: the month grid (kind 8001) and the item grid of the payroll import
-- settings (kind 8009), and the month-end icon on the payroll page (8) of the editions that show it.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (8001, 'GZ_GZZT', '工资月份', 300, 1, 0, 0),
    (8009, 'GZ_ZTDetail', '工资导入字段', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8001, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8001, 2, 'ZTID', '帐套', '帐套', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8001, 3, 'Name', '工资月份', '工资月份', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8001, 4, 'GZDate', '建立日期', '建立日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (8001, 5, 'GZYear', '年份', '年份', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8001, 6, 'GZMonth', '月份', '月份', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8001, 7, 'GZDays', '本月天数', '本月天数', 1000, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8001, 8, 'QQDays', '全勤天数', '全勤天数', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpEdit', 0, 0),
    (8001, 9, 'IsDft', '缺省', '缺省', 700, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (8001, 10, 'IsJZ', '已结账', '已结账', 800, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (8009, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8009, 2, 'Code', '字段', '字段', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8009, 3, 'Name', '项目名称', '项目名称', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8009, 4, 'IsUse', '导入', '导入', 700, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (8009, 5, 'ChangeType', '变动方式', '变动方式', 900, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8009, 6, 'InOutType', '增减方式', '增减方式', 900, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (8, 1, '1308K', '月度处理', 150, 150);
