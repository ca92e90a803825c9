-- Grid kinds of the windows built so far, with their columns.
-- Conventions are in data/README.md. This file is never edited once landed.
-- Widths are twips; DataType 8 text, 7 date, 11 yes/no, 5 number, 0 automatic;
-- Alignment 1 left, 4 centred, 7 right. Both kinds are shared by all editions
-- (SoftID 0).

-- The account-set chooser finds its kind by TblName 'wzdFile'; ChineseName is
-- the word its caption is made of ("帐套选择").
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (900, 'wzdFile', '帐套', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (900, 1, 'ChineseName', '帐套名称', '帐套名称', 2550, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (900, 2, 'DBName', '帐套代号', '帐套代号', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (900, 3, 'DBSource', '数据位置', '数据位置', 3450, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (900, 4, 'CreateTime', '创建时间', '创建时间', 2100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (900, 5, 'IsDft', '默认', '默认', 720, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0);

-- The system-log viewer (kind 110) lists Sys_Log of the open account set,
-- newest first; ID stays hidden and identifies a row for deletion.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (110, 'Sys_Log', '系统日志', 300, 1, 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (110, 1, 'ID', '编号', '编号', 600, 5, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (110, 2, 'OccurTime', '发生时间', '发生时间', 2000, 7, 1, 'yyyy-MM-dd hh:mm:ss', 0, 1, 'Desc', 1, 'tpDate', 0, 0),
    (110, 3, 'LoginUserName', '操作员', '操作员', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (110, 4, 'Action', '动作', '动作', 1200, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (110, 5, 'Operation', '操作内容', '操作内容', 3000, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (110, 6, 'BillCode', '单据编号', '单据编号', 1500, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (110, 7, 'ComputerName', '计算机名', '计算机名', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (110, 8, 'ComputerIP', 'IP地址', 'IP地址', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (110, 9, 'ComputerUser', '系统用户', '系统用户', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (110, 10, 'Resultion', '结果', '结果', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
