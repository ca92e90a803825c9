-- What the bill window's sizes still needed of the system database. Conventions are in
-- data/README.md. This file is never edited once landed.

-- Goods sold in sizes are received and issued by size: the receipt's and the sales issue's lines
-- carry the size column, before which "尺码显示" lays out one column per size of the line's goods.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (9041, 11, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (90031, 10, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0);
