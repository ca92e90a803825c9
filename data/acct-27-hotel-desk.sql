-- The front desk's drop-down lists: the charging methods of a room charged by time ("ratetype",
-- the entry's ID is the method a line keeps in RateType), the payment modes of the desk
-- ("skmode"), the guests' sources, areas and identity documents; and the guest kinds the desk's
-- statistics count ("散客", "团体客户") added to the customer kinds.
-- The technician service, the room by time and the drinks a desk sells are goods each set adds
-- for itself: a fresh set of any edition starts without goods.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType, ParentID) VALUES
    (2751, 'ratetype', '计费方法', '', '', 0, 2751, 12, 0),
    (2752, 'skmode', '付款方式', '', '', 0, 2752, 12, 0),
    (2753, 'cussource', '客人来源', '', '', 0, 2753, 12, 0),
    (2754, 'cusarea', '所属地区', '', '', 0, 2754, 12, 0),
    (2755, 'idclass', '证件类型', '', '', 0, 2755, 12, 0);

INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES
    (275101, 2751, '按小时计费', 1, 0, 0),
    (275102, 2751, '按半小时计费', 2, 1, 0),
    (275103, 2751, '按15分钟计费', 3, 2, 0),
    (275201, 2752, '现金', 1, 0, 0),
    (275202, 2752, '储值卡扣除', 2, 0, 0),
    (275203, 2752, '银行卡', 3, 0, 0),
    (275301, 2753, '散客', 1, 0, 0),
    (275302, 2753, '协议单位', 2, 0, 0),
    (275303, 2753, '旅行社', 3, 0, 0),
    (275304, 2753, '网上预订', 4, 0, 0),
    (275401, 2754, '本地', 1, 0, 0),
    (275402, 2754, '外地', 2, 0, 0),
    (275403, 2754, '境外', 3, 0, 0),
    (275501, 2755, '身份证', 1, 0, 0),
    (275502, 2755, '护照', 2, 0, 0),
    (275503, 2755, '军官证', 3, 0, 0),
    (275504, 2755, '其他', 4, 0, 0),
    (260104, 2601, '散客', 4, 0, 0),
    (260105, 2601, '团体客户', 5, 0, 0);
