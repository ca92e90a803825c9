-- Areas of the address fields: countries (ParentID 0), the provinces of China (ParentID 1) and
-- cities with their postal codes (AreaCity.ObjID is the province's ID; the postal code comes first).

CREATE TABLE AreaGroup (
    ID INTEGER NOT NULL PRIMARY KEY,
    ParentID INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

CREATE TABLE AreaCity (
    PostCode VARCHAR(20),
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    City CITEXT COLLATE zhci,
    OrderNo INTEGER DEFAULT 0
);

CREATE INDEX ix_AreaCity_ObjID ON AreaCity (ObjID, OrderNo);

INSERT INTO AreaGroup (ID, ParentID, Name, OrderNo) VALUES (1, 0, '中国', 1);
INSERT INTO AreaGroup (ID, ParentID, Name, OrderNo) VALUES
    (2, 1, '北京市', 1),
    (3, 1, '天津市', 2),
    (4, 1, '河北省', 3),
    (5, 1, '山西省', 4),
    (6, 1, '内蒙古自治区', 5),
    (7, 1, '辽宁省', 6),
    (8, 1, '吉林省', 7),
    (9, 1, '黑龙江省', 8),
    (10, 1, '上海市', 9),
    (11, 1, '江苏省', 10),
    (12, 1, '浙江省', 11),
    (13, 1, '安徽省', 12),
    (14, 1, '福建省', 13),
    (15, 1, '江西省', 14),
    (16, 1, '山东省', 15),
    (17, 1, '河南省', 16),
    (18, 1, '湖北省', 17),
    (19, 1, '湖南省', 18),
    (20, 1, '广东省', 19),
    (21, 1, '广西壮族自治区', 20),
    (22, 1, '海南省', 21),
    (23, 1, '重庆市', 22),
    (24, 1, '四川省', 23),
    (25, 1, '贵州省', 24),
    (26, 1, '云南省', 25),
    (27, 1, '西藏自治区', 26),
    (28, 1, '陕西省', 27),
    (29, 1, '甘肃省', 28),
    (30, 1, '青海省', 29),
    (31, 1, '宁夏回族自治区', 30),
    (32, 1, '新疆维吾尔自治区', 31),
    (33, 1, '台湾省', 32),
    (34, 1, '香港特别行政区', 33),
    (35, 1, '澳门特别行政区', 34);

INSERT INTO AreaCity (PostCode, ID, ObjID, City, OrderNo) VALUES
    ('100000', 1, 2, '北京', 1),
    ('300000', 2, 3, '天津', 1),
    ('200000', 3, 10, '上海', 1),
    ('400000', 4, 23, '重庆', 1),
    ('210000', 5, 11, '南京', 1),
    ('310000', 6, 12, '杭州', 1),
    ('510000', 7, 20, '广州', 1),
    ('518000', 8, 20, '深圳', 2),
    ('430000', 9, 18, '武汉', 1),
    ('610000', 10, 24, '成都', 1);
