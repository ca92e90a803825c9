-- The grids of the dictionary editor and the colour table of edition 14.
-- Conventions are in data/README.md. This file is never edited once landed.
-- DataType 8 text, 3 whole number, 5 number, 11 yes/no; widths in twips.

-- Dictionary entries (kind 12, also the layout of the dictionary picker): the row's ID, the
-- pinyin initials of the name, the system flag and the entry's colour beside code and name.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (12, 3, 'SName', '简码', '简码', 1000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (12, 4, 'IsSys', '系统', '系统', 600, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (12, 5, 'BackColor', '颜色', '颜色', 900, 3, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (12, 6, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Warehouses.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (8710, 'JXC_CK', '仓库', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8710, 1, 'Code', '编码', '编码', 1300, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8710, 2, 'Name', '仓库名称', '仓库名称', 2500, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8710, 3, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Cash and bank accounts.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (8711, 'Pub_Bank', '现金银行', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8711, 1, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8711, 2, 'Name', '帐户名称', '帐户名称', 2200, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8711, 3, 'BankAccount', '银行帐号', '银行帐号', 2500, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8711, 4, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Stock-change kinds (dictionary 72): direction and borrowing or returning.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (8712, 'Pub_TypeDetail', '出入库类型', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8712, 1, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8712, 2, 'Name', '名称', '名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8712, 3, 'InOutType', '出入库方向', '出入库方向', 1300, 3, 1, '', 0, 0, '', 0, 'tpCombo', 0, 0),
    (8712, 4, 'ChangeType', '借还类型', '借还类型', 1300, 3, 1, '', 0, 0, '', 0, 'tpCombo', 0, 0),
    (8712, 5, 'IsSys', '系统', '系统', 600, 11, 4, '', 0, 0, '', 0, 'tpCheck', 0, 0),
    (8712, 6, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Discount types: the rate and the remark a bill takes from the chosen entry.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (8713, 'Pub_TypeDetail', '折扣方式', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8713, 1, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8713, 2, 'Name', '名称', '名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8713, 3, 'Agio', '折扣率', '折扣率', 1000, 5, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8713, 4, 'Remark', '备注', '备注', 2500, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8713, 5, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Unit conversions: one unit Name holds XS of BaseUnit.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID)
VALUES (8714, 'Sys_UnitTran', '单位换算', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (8714, 1, 'Name', '单位', '单位', 1200, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8714, 2, 'XS', '换算系数', '换算系数', 1200, 5, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8714, 3, 'BaseUnit', '基本单位', '基本单位', 1200, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (8714, 4, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

-- Edition 14 keeps its colour settings in the account set's Sys_ColorSet, group 14.
UPDATE SoftParm SET TableColor = 'Sys_ColorSet', ColorObjID = 14 WHERE SoftID = 14;
