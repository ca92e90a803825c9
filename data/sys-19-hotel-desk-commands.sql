-- The front desk's seat board and operations on the own workbench page of the hotel, dining and
-- KTV editions (121, 122, 124), in rows below the seat lists; their commands are in the command
-- trees of those editions only.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 3, '1255K', '前台营业', 150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 4, '1162K', '宾客开单', 1550, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 5, '1163K', '宾客预定', 2950, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 6, '1164K', '增加消费', 4350, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 7, '1165K', '续退押金', 5750, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 8, '1166K', '宾客结账', 7150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 9, '1167K', '合并账单', 150, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 10, '1168K', '拆分账单', 1550, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 11, '1171K', '更换房间', 2950, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 12, '1173K', '更改宾客登记信息', 4350, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 13, '1180K', '快餐外卖', 5750, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (121, 14, '1194K', '费用开支', 7150, 3100);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 3, '1255K', '前台营业', 150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 4, '1162K', '宾客开单', 1550, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 5, '1163K', '宾客预定', 2950, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 6, '1164K', '增加消费', 4350, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 7, '1165K', '续退押金', 5750, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 8, '1166K', '宾客结账', 7150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 9, '1167K', '合并账单', 150, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 10, '1168K', '拆分账单', 1550, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 11, '1171K', '更换房间', 2950, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 12, '1173K', '更改宾客登记信息', 4350, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 13, '1180K', '快餐外卖', 5750, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (122, 14, '1194K', '费用开支', 7150, 3100);

INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 6, '1255K', '前台营业', 150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 7, '1162K', '宾客开单', 1550, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 8, '1163K', '宾客预定', 2950, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 9, '1164K', '增加消费', 4350, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 10, '1165K', '续退押金', 5750, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 11, '1166K', '宾客结账', 7150, 1700);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 12, '1167K', '合并账单', 150, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 13, '1168K', '拆分账单', 1550, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 14, '1171K', '更换房间', 2950, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 15, '1173K', '更改宾客登记信息', 4350, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 16, '1180K', '快餐外卖', 5750, 3100);
INSERT INTO ListViewPos (CurPage, No, Key, Name, "Left", Top) VALUES (124, 17, '1194K', '费用开支', 7150, 3100);
