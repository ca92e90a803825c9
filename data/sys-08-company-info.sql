-- The grid of the company information window (kind 529): the rows of Sys_Info of the
-- open account set. IsOrg marks the system's own rows; ID stays hidden.
-- Conventions are in data/README.md. This file is never edited once landed.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (529, 'Sys_Info', '单位资料', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (529, 1, 'IsOrg', '系统数据', '系统数据', 900, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (529, 2, 'ID', '编号', '编号', 600, 5, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (529, 3, 'Code', '编码', '编码', 1500, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (529, 4, 'Name', '名称', '名称', 1800, 8, 1, '', 0, 0, '', 0, '', 0, 0),
    (529, 5, 'Cont', '内容', '内容', 4500, 8, 1, '', 0, 0, '', 0, '', 0, 0);
