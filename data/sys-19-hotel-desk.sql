-- The front desk's bill kinds of the hotel (21), catering (22) and entertainment (24) editions, one
-- per operation: booking (xx01), opening (xx02), adding consumption (xx03), deposits (xx04),
-- checkout (xx05), merging (xx06) and splitting (xx07) bills, guest data (xx08), changing room
-- (xx10), expenses (xx13), and the counter sale (2209) they share. Each names the table it numbers
-- and writes its record in (TableName), its line table (TableProp), the groups of its tree
-- (TableGroup: the seat types, or Pub_CJGroup for goods) and the seat view or goods table of its
-- look-ups (TableGroupEx); its header fields (OrderField), the lines grid (ChildGridType) and the
-- left list (RelGridType): 4270 the seats, 4271 the consumption lines, 4272 the seats with their
-- bills, 4273 the fee lines of an expense. The consumption bill, the deposit receipt, the checkout
-- and the counter sale print through the templates of their names in the report folder "单据".
-- Conventions are in data/README.md. This file is never edited once landed.


-- Edition 21: seats in Hotel.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2101, 2101, '宾客预定', '宾客预定', '消费', 0, 0, 0, 0, 4270, 0, 'YD', 'yyyymmdd', '', '单据', 0, 'Hotel_Group', 'v_Hotel', 'Hotel_Order', '', 7, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210101, 2101, 0, 2101, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210102, 2101, 0, 2101, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (210103, 2101, 0, 2101, 'BeginDate', '预抵时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 0, 0, 0, '预抵时间'),
    (210104, 2101, 0, 2101, 'EndDate', '预离时间', 'EndDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (210105, 2101, 0, 2101, 'RemainTimes', '保留时间', 'RemainTimes', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '保留时间'),
    (210106, 2101, 0, 2101, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 2, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (210107, 2101, 0, 2101, 'Customer', '宾客姓名', 'Customer', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (210108, 2101, 0, 2101, 'Sex', '性别', 'Sex', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (210109, 2101, 0, 2101, 'CusGrade', '会员等级', 'CusGrade', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (210110, 2101, 0, 2101, 'Tel', '联系电话', 'Tel', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (210111, 2101, 0, 2101, 'IDClass', '证件类型', 'IDClass', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (210112, 2101, 0, 2101, 'IDNumber', '证件号码', 'IDNumber', 0, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (210113, 2101, 0, 2101, 'CusType', '客户类型', 'CusType', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (210114, 2101, 0, 2101, 'CusSource', '客人来源', 'CusSource', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (210115, 2101, 0, 2101, 'CusArea', '所属地区', 'CusArea', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (210116, 2101, 0, 2101, 'CorpName', '单位名称', 'CorpName', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (210117, 2101, 0, 2101, 'CusAddress', '地址', 'CusAddress', 0, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (210118, 2101, 0, 2101, 'CusCount', '人数', 'CusCount', 0, 6, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (210119, 2101, 0, 2101, 'Remark', '备注', 'Remark', 0, 7, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2102, 2102, '宾客开单', '宾客开单', '消费', 0, 0, 0, 0, 4270, 0, 'KD', 'yyyymmdd', '宾客消费单', '单据', 0, 'Hotel_Group', 'v_Hotel', 'Hotel_BKKD', 'Hotel_XFMX', 9, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210201, 2102, 0, 2102, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210202, 2102, 0, 2102, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (210203, 2102, 0, 2102, 'BeginDate', '开单时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (210204, 2102, 0, 2102, 'YZDays', '入住天数', 'YZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '入住天数'),
    (210205, 2102, 0, 2102, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (210206, 2102, 0, 2102, 'Price', '价格', 'Price', 0, 2, 6, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (210207, 2102, 0, 2102, 'Agio', '折扣', 'Agio', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '折扣'),
    (210208, 2102, 0, 2102, 'YJMoney', '押金', 'YJMoney', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '押金'),
    (210209, 2102, 0, 2102, 'SKMode', '付款方式', 'SKMode', 1, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (210210, 2102, 0, 2102, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 4, 2, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (210211, 2102, 0, 2102, 'Customer', '宾客姓名', 'Customer', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (210212, 2102, 0, 2102, 'Sex', '性别', 'Sex', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (210213, 2102, 0, 2102, 'CusGrade', '会员等级', 'CusGrade', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (210214, 2102, 0, 2102, 'Tel', '联系电话', 'Tel', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (210215, 2102, 0, 2102, 'IDClass', '证件类型', 'IDClass', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (210216, 2102, 0, 2102, 'IDNumber', '证件号码', 'IDNumber', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (210217, 2102, 0, 2102, 'CusType', '客户类型', 'CusType', 1, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (210218, 2102, 0, 2102, 'CusSource', '客人来源', 'CusSource', 1, 6, 6, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (210219, 2102, 0, 2102, 'CusArea', '所属地区', 'CusArea', 1, 7, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (210220, 2102, 0, 2102, 'CorpName', '单位名称', 'CorpName', 0, 7, 4, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (210221, 2102, 0, 2102, 'CusAddress', '地址', 'CusAddress', 0, 7, 6, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (210222, 2102, 0, 2102, 'CusCount', '人数', 'CusCount', 0, 8, 2, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (210223, 2102, 0, 2102, 'Remark', '备注', 'Remark', 0, 9, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2103, 2103, '增加消费', '增加消费', '消费', 0, 0, 0, 0, 4271, 0, 'XF', 'yyyymmdd', '宾客消费单', '单据', 0, 'Pub_CJGroup', 'Pub_CJB', 'Hotel_BKKD', 'Hotel_XFMX', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210301, 2103, 0, 2103, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210302, 2103, 0, 2103, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (210303, 2103, 0, 2103, 'BeginDate', '开单时间', 'BeginDate', 0, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (210304, 2103, 0, 2103, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (210305, 2103, 0, 2103, 'TotalPrice', '消费金额', 'TotalPrice', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (210306, 2103, 0, 2103, 'YJMoney', '押金', 'YJMoney', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (210307, 2103, 0, 2103, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2104, 2104, '续退押金', '续退押金', '消费', 0, 0, 0, 0, 0, 0, 'YJ', 'yyyymmdd', '押金收据', '单据', 0, '', 'v_Hotel', 'Hotel_YJGL', '', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210401, 2104, 0, 2104, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210402, 2104, 0, 2104, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (210403, 2104, 0, 2104, 'YJMoney', '押金金额', 'YJMoney', 0, 1, 6, 1, 1, 0, 5, 0, 0, 0, 0, '押金金额'),
    (210404, 2104, 0, 2104, 'XZDays', '续住天数', 'XZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '续住天数'),
    (210405, 2104, 0, 2104, 'SKMode', '付款方式', 'SKMode', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (210406, 2104, 0, 2104, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2105, 2105, '宾客结账', '宾客结账', '消费', 0, 0, 0, 0, 4271, 4272, 'JZ', 'yyyymmdd', '宾客结账单', '单据', 0, '', 'v_Hotel', 'Hotel_SFB', 'Hotel_XFMX', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210501, 2105, 0, 2105, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210502, 2105, 0, 2105, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 4, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (210503, 2105, 0, 2105, 'Customer', '宾客姓名', 'Customer', 0, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (210504, 2105, 0, 2105, 'TotalSumHK', '消费金额', 'TotalSumHK', 0, 2, 2, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (210505, 2105, 0, 2105, 'YHMoney', '优惠金额', 'YHMoney', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '优惠金额'),
    (210506, 2105, 0, 2105, 'TotalPrice', '应收金额', 'TotalPrice', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '应收金额'),
    (210507, 2105, 0, 2105, 'YJMoney', '押金', 'YJMoney', 0, 3, 2, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (210508, 2105, 0, 2105, 'QDMoney', '签单金额', 'QDMoney', 0, 3, 4, 1, 1, 0, 5, 0, 1, 0, 0, '签单金额'),
    (210509, 2105, 0, 2105, 'DJQMoney', '代金券', 'DJQMoney', 0, 3, 6, 1, 1, 0, 5, 0, 0, 0, 0, '代金券'),
    (210510, 2105, 0, 2105, 'SSMoney', '应付金额', 'SSMoney', 0, 4, 2, 1, 1, 0, 5, 0, 1, 0, 0, '应付金额'),
    (210511, 2105, 0, 2105, 'BKZFMoney', '实付金额', 'BKZFMoney', 0, 4, 4, 1, 1, 0, 5, 0, 0, 0, 0, '实付金额'),
    (210512, 2105, 0, 2105, 'ZLMoney', '找零', 'ZLMoney', 0, 4, 6, 1, 1, 0, 5, 0, 1, 0, 0, '找零'),
    (210513, 2105, 0, 2105, 'SKMode', '付款方式', 'SKMode', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (210514, 2105, 0, 2105, 'InAccount', '收款账户', 'InAccount', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '收款账户'),
    (210515, 2105, 0, 2105, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2106, 2106, '合并账单', '合并账单', '消费', 0, 0, 0, 0, 4272, 4272, 'HB', 'yyyymmdd', '', '单据', 0, '', 'v_Hotel', 'Hotel', '', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210601, 2106, 0, 2106, 'Code', '主单房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '主单房间号'),
    (210602, 2106, 0, 2106, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2107, 2107, '拆分账单', '拆分账单', '消费', 0, 0, 0, 0, 4272, 4272, 'CF', 'yyyymmdd', '', '单据', 0, '', 'v_Hotel', 'Hotel', '', 1, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210701, 2107, 0, 2107, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2108, 2108, '更改宾客登记信息', '更改宾客登记信息', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'v_Hotel', 'Hotel_BKKD', '', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (210801, 2108, 0, 2108, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (210802, 2108, 0, 2108, 'YDLKDate', '预离时间', 'YDLKDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (210803, 2108, 0, 2108, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (210804, 2108, 0, 2108, 'Customer', '宾客姓名', 'Customer', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (210805, 2108, 0, 2108, 'Sex', '性别', 'Sex', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (210806, 2108, 0, 2108, 'CusGrade', '会员等级', 'CusGrade', 0, 2, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (210807, 2108, 0, 2108, 'Tel', '联系电话', 'Tel', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (210808, 2108, 0, 2108, 'IDClass', '证件类型', 'IDClass', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (210809, 2108, 0, 2108, 'IDNumber', '证件号码', 'IDNumber', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (210810, 2108, 0, 2108, 'CusType', '客户类型', 'CusType', 1, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (210811, 2108, 0, 2108, 'CusSource', '客人来源', 'CusSource', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (210812, 2108, 0, 2108, 'CusArea', '所属地区', 'CusArea', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (210813, 2108, 0, 2108, 'CorpName', '单位名称', 'CorpName', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (210814, 2108, 0, 2108, 'CusAddress', '地址', 'CusAddress', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (210815, 2108, 0, 2108, 'CusCount', '人数', 'CusCount', 0, 5, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (210816, 2108, 0, 2108, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2110, 2110, '更换房间', '更换房间', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'v_Hotel', 'Hotel_BKKD', 'Hotel_XFMX', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (211001, 2110, 0, 2110, 'Code', '新房间号', 'Code', 0, 1, 2, 1, 1, 1, 8, 0, 0, 0, 0, '新房间号'),
    (211002, 2110, 0, 2110, 'Price', '价格', 'Price', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (211003, 2110, 0, 2110, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2113, 2113, '费用开支', '费用开支', '费用开支', 0, 0, 0, 0, 4273, 0, 'FY', 'yyyymmdd', '', '单据', 0, '', '', 'Hotel_SFB', 'JXC_SFDetail', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (211301, 2113, 0, 2113, 'EmpMan', '经手人', 'EmpMan', 1, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '经手人'),
    (211302, 2113, 0, 2113, 'TotalPrice', '支出金额', 'TotalPrice', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '支出金额'),
    (211303, 2113, 0, 2113, 'SKMode', '付款方式', 'SKMode', 1, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (211304, 2113, 0, 2113, 'InAccount', '付款账户', 'InAccount', 1, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款账户'),
    (211305, 2113, 0, 2113, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');

-- Edition 22: seats in CY_Table.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2201, 2201, '宾客预定', '宾客预定', '消费', 0, 0, 0, 0, 4270, 0, 'YD', 'yyyymmdd', '', '单据', 0, 'CY_Group', 'CY_Table', 'Hotel_Order', '', 7, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220101, 2201, 0, 2201, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220102, 2201, 0, 2201, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (220103, 2201, 0, 2201, 'BeginDate', '预抵时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 0, 0, 0, '预抵时间'),
    (220104, 2201, 0, 2201, 'EndDate', '预离时间', 'EndDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (220105, 2201, 0, 2201, 'RemainTimes', '保留时间', 'RemainTimes', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '保留时间'),
    (220106, 2201, 0, 2201, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 2, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (220107, 2201, 0, 2201, 'Customer', '宾客姓名', 'Customer', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (220108, 2201, 0, 2201, 'Sex', '性别', 'Sex', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (220109, 2201, 0, 2201, 'CusGrade', '会员等级', 'CusGrade', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (220110, 2201, 0, 2201, 'Tel', '联系电话', 'Tel', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (220111, 2201, 0, 2201, 'IDClass', '证件类型', 'IDClass', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (220112, 2201, 0, 2201, 'IDNumber', '证件号码', 'IDNumber', 0, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (220113, 2201, 0, 2201, 'CusType', '客户类型', 'CusType', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (220114, 2201, 0, 2201, 'CusSource', '客人来源', 'CusSource', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (220115, 2201, 0, 2201, 'CusArea', '所属地区', 'CusArea', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (220116, 2201, 0, 2201, 'CorpName', '单位名称', 'CorpName', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (220117, 2201, 0, 2201, 'CusAddress', '地址', 'CusAddress', 0, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (220118, 2201, 0, 2201, 'CusCount', '人数', 'CusCount', 0, 6, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (220119, 2201, 0, 2201, 'Remark', '备注', 'Remark', 0, 7, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2202, 2202, '宾客开单', '宾客开单', '消费', 0, 0, 0, 0, 4270, 0, 'KD', 'yyyymmdd', '宾客消费单', '单据', 0, 'CY_Group', 'CY_Table', 'Hotel_BKKD', 'Hotel_XFMX', 9, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220201, 2202, 0, 2202, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220202, 2202, 0, 2202, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (220203, 2202, 0, 2202, 'BeginDate', '开单时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (220204, 2202, 0, 2202, 'YZDays', '入住天数', 'YZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '入住天数'),
    (220205, 2202, 0, 2202, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (220206, 2202, 0, 2202, 'Price', '价格', 'Price', 0, 2, 6, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (220207, 2202, 0, 2202, 'Agio', '折扣', 'Agio', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '折扣'),
    (220208, 2202, 0, 2202, 'YJMoney', '押金', 'YJMoney', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '押金'),
    (220209, 2202, 0, 2202, 'SKMode', '付款方式', 'SKMode', 1, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (220210, 2202, 0, 2202, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 4, 2, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (220211, 2202, 0, 2202, 'Customer', '宾客姓名', 'Customer', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (220212, 2202, 0, 2202, 'Sex', '性别', 'Sex', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (220213, 2202, 0, 2202, 'CusGrade', '会员等级', 'CusGrade', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (220214, 2202, 0, 2202, 'Tel', '联系电话', 'Tel', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (220215, 2202, 0, 2202, 'IDClass', '证件类型', 'IDClass', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (220216, 2202, 0, 2202, 'IDNumber', '证件号码', 'IDNumber', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (220217, 2202, 0, 2202, 'CusType', '客户类型', 'CusType', 1, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (220218, 2202, 0, 2202, 'CusSource', '客人来源', 'CusSource', 1, 6, 6, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (220219, 2202, 0, 2202, 'CusArea', '所属地区', 'CusArea', 1, 7, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (220220, 2202, 0, 2202, 'CorpName', '单位名称', 'CorpName', 0, 7, 4, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (220221, 2202, 0, 2202, 'CusAddress', '地址', 'CusAddress', 0, 7, 6, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (220222, 2202, 0, 2202, 'CusCount', '人数', 'CusCount', 0, 8, 2, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (220223, 2202, 0, 2202, 'Remark', '备注', 'Remark', 0, 9, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2203, 2203, '增加消费', '增加消费', '消费', 0, 0, 0, 0, 4271, 0, 'XF', 'yyyymmdd', '宾客消费单', '单据', 0, 'Pub_CJGroup', 'Pub_CJB', 'Hotel_BKKD', 'Hotel_XFMX', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220301, 2203, 0, 2203, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220302, 2203, 0, 2203, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (220303, 2203, 0, 2203, 'BeginDate', '开单时间', 'BeginDate', 0, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (220304, 2203, 0, 2203, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (220305, 2203, 0, 2203, 'TotalPrice', '消费金额', 'TotalPrice', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (220306, 2203, 0, 2203, 'YJMoney', '押金', 'YJMoney', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (220307, 2203, 0, 2203, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2204, 2204, '续退押金', '续退押金', '消费', 0, 0, 0, 0, 0, 0, 'YJ', 'yyyymmdd', '押金收据', '单据', 0, '', 'CY_Table', 'Hotel_YJGL', '', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220401, 2204, 0, 2204, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220402, 2204, 0, 2204, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (220403, 2204, 0, 2204, 'YJMoney', '押金金额', 'YJMoney', 0, 1, 6, 1, 1, 0, 5, 0, 0, 0, 0, '押金金额'),
    (220404, 2204, 0, 2204, 'XZDays', '续住天数', 'XZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '续住天数'),
    (220405, 2204, 0, 2204, 'SKMode', '付款方式', 'SKMode', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (220406, 2204, 0, 2204, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2205, 2205, '宾客结账', '宾客结账', '消费', 0, 0, 0, 0, 4271, 4272, 'JZ', 'yyyymmdd', '宾客结账单', '单据', 0, '', 'CY_Table', 'Hotel_SFB', 'Hotel_XFMX', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220501, 2205, 0, 2205, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220502, 2205, 0, 2205, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 4, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (220503, 2205, 0, 2205, 'Customer', '宾客姓名', 'Customer', 0, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (220504, 2205, 0, 2205, 'TotalSumHK', '消费金额', 'TotalSumHK', 0, 2, 2, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (220505, 2205, 0, 2205, 'YHMoney', '优惠金额', 'YHMoney', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '优惠金额'),
    (220506, 2205, 0, 2205, 'TotalPrice', '应收金额', 'TotalPrice', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '应收金额'),
    (220507, 2205, 0, 2205, 'YJMoney', '押金', 'YJMoney', 0, 3, 2, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (220508, 2205, 0, 2205, 'QDMoney', '签单金额', 'QDMoney', 0, 3, 4, 1, 1, 0, 5, 0, 1, 0, 0, '签单金额'),
    (220509, 2205, 0, 2205, 'DJQMoney', '代金券', 'DJQMoney', 0, 3, 6, 1, 1, 0, 5, 0, 0, 0, 0, '代金券'),
    (220510, 2205, 0, 2205, 'SSMoney', '应付金额', 'SSMoney', 0, 4, 2, 1, 1, 0, 5, 0, 1, 0, 0, '应付金额'),
    (220511, 2205, 0, 2205, 'BKZFMoney', '实付金额', 'BKZFMoney', 0, 4, 4, 1, 1, 0, 5, 0, 0, 0, 0, '实付金额'),
    (220512, 2205, 0, 2205, 'ZLMoney', '找零', 'ZLMoney', 0, 4, 6, 1, 1, 0, 5, 0, 1, 0, 0, '找零'),
    (220513, 2205, 0, 2205, 'SKMode', '付款方式', 'SKMode', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (220514, 2205, 0, 2205, 'InAccount', '收款账户', 'InAccount', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '收款账户'),
    (220515, 2205, 0, 2205, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2206, 2206, '合并账单', '合并账单', '消费', 0, 0, 0, 0, 4272, 4272, 'HB', 'yyyymmdd', '', '单据', 0, '', 'CY_Table', 'CY_Table', '', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220601, 2206, 0, 2206, 'Code', '主单餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '主单餐桌号'),
    (220602, 2206, 0, 2206, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2207, 2207, '拆分账单', '拆分账单', '消费', 0, 0, 0, 0, 4272, 4272, 'CF', 'yyyymmdd', '', '单据', 0, '', 'CY_Table', 'CY_Table', '', 1, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220701, 2207, 0, 2207, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2208, 2208, '更改宾客登记信息', '更改宾客登记信息', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'CY_Table', 'Hotel_BKKD', '', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220801, 2208, 0, 2208, 'Code', '餐桌号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '餐桌号'),
    (220802, 2208, 0, 2208, 'YDLKDate', '预离时间', 'YDLKDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (220803, 2208, 0, 2208, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (220804, 2208, 0, 2208, 'Customer', '宾客姓名', 'Customer', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (220805, 2208, 0, 2208, 'Sex', '性别', 'Sex', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (220806, 2208, 0, 2208, 'CusGrade', '会员等级', 'CusGrade', 0, 2, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (220807, 2208, 0, 2208, 'Tel', '联系电话', 'Tel', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (220808, 2208, 0, 2208, 'IDClass', '证件类型', 'IDClass', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (220809, 2208, 0, 2208, 'IDNumber', '证件号码', 'IDNumber', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (220810, 2208, 0, 2208, 'CusType', '客户类型', 'CusType', 1, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (220811, 2208, 0, 2208, 'CusSource', '客人来源', 'CusSource', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (220812, 2208, 0, 2208, 'CusArea', '所属地区', 'CusArea', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (220813, 2208, 0, 2208, 'CorpName', '单位名称', 'CorpName', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (220814, 2208, 0, 2208, 'CusAddress', '地址', 'CusAddress', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (220815, 2208, 0, 2208, 'CusCount', '人数', 'CusCount', 0, 5, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (220816, 2208, 0, 2208, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2210, 2210, '更换房间', '更换房间', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'CY_Table', 'Hotel_BKKD', 'Hotel_XFMX', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (221001, 2210, 0, 2210, 'Code', '新餐桌号', 'Code', 0, 1, 2, 1, 1, 1, 8, 0, 0, 0, 0, '新餐桌号'),
    (221002, 2210, 0, 2210, 'Price', '价格', 'Price', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (221003, 2210, 0, 2210, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2213, 2213, '费用开支', '费用开支', '费用开支', 0, 0, 0, 0, 4273, 0, 'FY', 'yyyymmdd', '', '单据', 0, '', '', 'Hotel_SFB', 'JXC_SFDetail', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (221301, 2213, 0, 2213, 'EmpMan', '经手人', 'EmpMan', 1, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '经手人'),
    (221302, 2213, 0, 2213, 'TotalPrice', '支出金额', 'TotalPrice', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '支出金额'),
    (221303, 2213, 0, 2213, 'SKMode', '付款方式', 'SKMode', 1, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (221304, 2213, 0, 2213, 'InAccount', '付款账户', 'InAccount', 1, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款账户'),
    (221305, 2213, 0, 2213, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');

-- Edition 24: seats in YL_Hotel.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2401, 2401, '宾客预定', '宾客预定', '消费', 0, 0, 0, 0, 4270, 0, 'YD', 'yyyymmdd', '', '单据', 0, 'YL_SPGroup', 'YL_Hotel', 'Hotel_Order', '', 7, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240101, 2401, 0, 2401, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240102, 2401, 0, 2401, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (240103, 2401, 0, 2401, 'BeginDate', '预抵时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 0, 0, 0, '预抵时间'),
    (240104, 2401, 0, 2401, 'EndDate', '预离时间', 'EndDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (240105, 2401, 0, 2401, 'RemainTimes', '保留时间', 'RemainTimes', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '保留时间'),
    (240106, 2401, 0, 2401, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 2, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (240107, 2401, 0, 2401, 'Customer', '宾客姓名', 'Customer', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (240108, 2401, 0, 2401, 'Sex', '性别', 'Sex', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (240109, 2401, 0, 2401, 'CusGrade', '会员等级', 'CusGrade', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (240110, 2401, 0, 2401, 'Tel', '联系电话', 'Tel', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (240111, 2401, 0, 2401, 'IDClass', '证件类型', 'IDClass', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (240112, 2401, 0, 2401, 'IDNumber', '证件号码', 'IDNumber', 0, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (240113, 2401, 0, 2401, 'CusType', '客户类型', 'CusType', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (240114, 2401, 0, 2401, 'CusSource', '客人来源', 'CusSource', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (240115, 2401, 0, 2401, 'CusArea', '所属地区', 'CusArea', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (240116, 2401, 0, 2401, 'CorpName', '单位名称', 'CorpName', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (240117, 2401, 0, 2401, 'CusAddress', '地址', 'CusAddress', 0, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (240118, 2401, 0, 2401, 'CusCount', '人数', 'CusCount', 0, 6, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (240119, 2401, 0, 2401, 'Remark', '备注', 'Remark', 0, 7, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2402, 2402, '宾客开单', '宾客开单', '消费', 0, 0, 0, 0, 4270, 0, 'KD', 'yyyymmdd', '宾客消费单', '单据', 0, 'YL_SPGroup', 'YL_Hotel', 'Hotel_BKKD', 'Hotel_XFMX', 9, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240201, 2402, 0, 2402, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240202, 2402, 0, 2402, 'GroupName', '类型', 'GroupName', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '类型'),
    (240203, 2402, 0, 2402, 'BeginDate', '开单时间', 'BeginDate', 2, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (240204, 2402, 0, 2402, 'YZDays', '入住天数', 'YZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '入住天数'),
    (240205, 2402, 0, 2402, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (240206, 2402, 0, 2402, 'Price', '价格', 'Price', 0, 2, 6, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (240207, 2402, 0, 2402, 'Agio', '折扣', 'Agio', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '折扣'),
    (240208, 2402, 0, 2402, 'YJMoney', '押金', 'YJMoney', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '押金'),
    (240209, 2402, 0, 2402, 'SKMode', '付款方式', 'SKMode', 1, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (240210, 2402, 0, 2402, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 4, 2, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (240211, 2402, 0, 2402, 'Customer', '宾客姓名', 'Customer', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (240212, 2402, 0, 2402, 'Sex', '性别', 'Sex', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (240213, 2402, 0, 2402, 'CusGrade', '会员等级', 'CusGrade', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (240214, 2402, 0, 2402, 'Tel', '联系电话', 'Tel', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (240215, 2402, 0, 2402, 'IDClass', '证件类型', 'IDClass', 1, 5, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (240216, 2402, 0, 2402, 'IDNumber', '证件号码', 'IDNumber', 0, 6, 2, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (240217, 2402, 0, 2402, 'CusType', '客户类型', 'CusType', 1, 6, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (240218, 2402, 0, 2402, 'CusSource', '客人来源', 'CusSource', 1, 6, 6, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (240219, 2402, 0, 2402, 'CusArea', '所属地区', 'CusArea', 1, 7, 2, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (240220, 2402, 0, 2402, 'CorpName', '单位名称', 'CorpName', 0, 7, 4, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (240221, 2402, 0, 2402, 'CusAddress', '地址', 'CusAddress', 0, 7, 6, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (240222, 2402, 0, 2402, 'CusCount', '人数', 'CusCount', 0, 8, 2, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (240223, 2402, 0, 2402, 'Remark', '备注', 'Remark', 0, 9, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2403, 2403, '增加消费', '增加消费', '消费', 0, 0, 0, 0, 4271, 0, 'XF', 'yyyymmdd', '宾客消费单', '单据', 0, 'Pub_CJGroup', 'Pub_CJB', 'Hotel_BKKD', 'Hotel_XFMX', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240301, 2403, 0, 2403, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240302, 2403, 0, 2403, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (240303, 2403, 0, 2403, 'BeginDate', '开单时间', 'BeginDate', 0, 1, 6, 1, 1, 0, 7, 0, 1, 0, 0, '开单时间'),
    (240304, 2403, 0, 2403, 'YDLKDate', '预离时间', 'YDLKDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (240305, 2403, 0, 2403, 'TotalPrice', '消费金额', 'TotalPrice', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (240306, 2403, 0, 2403, 'YJMoney', '押金', 'YJMoney', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (240307, 2403, 0, 2403, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2404, 2404, '续退押金', '续退押金', '消费', 0, 0, 0, 0, 0, 0, 'YJ', 'yyyymmdd', '押金收据', '单据', 0, '', 'YL_Hotel', 'Hotel_YJGL', '', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240401, 2404, 0, 2404, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240402, 2404, 0, 2404, 'Customer', '宾客姓名', 'Customer', 0, 1, 4, 1, 1, 0, 8, 0, 1, 0, 0, '宾客姓名'),
    (240403, 2404, 0, 2404, 'YJMoney', '押金金额', 'YJMoney', 0, 1, 6, 1, 1, 0, 5, 0, 0, 0, 0, '押金金额'),
    (240404, 2404, 0, 2404, 'XZDays', '续住天数', 'XZDays', 0, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '续住天数'),
    (240405, 2404, 0, 2404, 'SKMode', '付款方式', 'SKMode', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (240406, 2404, 0, 2404, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2405, 2405, '宾客结账', '宾客结账', '消费', 0, 0, 0, 0, 4271, 4272, 'JZ', 'yyyymmdd', '宾客结账单', '单据', 0, '', 'YL_Hotel', 'Hotel_SFB', 'Hotel_XFMX', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240501, 2405, 0, 2405, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240502, 2405, 0, 2405, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 4, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (240503, 2405, 0, 2405, 'Customer', '宾客姓名', 'Customer', 0, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (240504, 2405, 0, 2405, 'TotalSumHK', '消费金额', 'TotalSumHK', 0, 2, 2, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (240505, 2405, 0, 2405, 'YHMoney', '优惠金额', 'YHMoney', 0, 2, 4, 1, 1, 0, 5, 0, 1, 0, 0, '优惠金额'),
    (240506, 2405, 0, 2405, 'TotalPrice', '应收金额', 'TotalPrice', 0, 2, 6, 1, 1, 0, 5, 0, 1, 0, 0, '应收金额'),
    (240507, 2405, 0, 2405, 'YJMoney', '押金', 'YJMoney', 0, 3, 2, 1, 1, 0, 5, 0, 1, 0, 0, '押金'),
    (240508, 2405, 0, 2405, 'QDMoney', '签单金额', 'QDMoney', 0, 3, 4, 1, 1, 0, 5, 0, 1, 0, 0, '签单金额'),
    (240509, 2405, 0, 2405, 'DJQMoney', '代金券', 'DJQMoney', 0, 3, 6, 1, 1, 0, 5, 0, 0, 0, 0, '代金券'),
    (240510, 2405, 0, 2405, 'SSMoney', '应付金额', 'SSMoney', 0, 4, 2, 1, 1, 0, 5, 0, 1, 0, 0, '应付金额'),
    (240511, 2405, 0, 2405, 'BKZFMoney', '实付金额', 'BKZFMoney', 0, 4, 4, 1, 1, 0, 5, 0, 0, 0, 0, '实付金额'),
    (240512, 2405, 0, 2405, 'ZLMoney', '找零', 'ZLMoney', 0, 4, 6, 1, 1, 0, 5, 0, 1, 0, 0, '找零'),
    (240513, 2405, 0, 2405, 'SKMode', '付款方式', 'SKMode', 1, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (240514, 2405, 0, 2405, 'InAccount', '收款账户', 'InAccount', 1, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '收款账户'),
    (240515, 2405, 0, 2405, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2406, 2406, '合并账单', '合并账单', '消费', 0, 0, 0, 0, 4272, 4272, 'HB', 'yyyymmdd', '', '单据', 0, '', 'YL_Hotel', 'YL_Hotel', '', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240601, 2406, 0, 2406, 'Code', '主单房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '主单房间号'),
    (240602, 2406, 0, 2406, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2407, 2407, '拆分账单', '拆分账单', '消费', 0, 0, 0, 0, 4272, 4272, 'CF', 'yyyymmdd', '', '单据', 0, '', 'YL_Hotel', 'YL_Hotel', '', 1, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240701, 2407, 0, 2407, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2408, 2408, '更改宾客登记信息', '更改宾客登记信息', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'YL_Hotel', 'Hotel_BKKD', '', 6, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (240801, 2408, 0, 2408, 'Code', '房间号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 1, 0, 0, '房间号'),
    (240802, 2408, 0, 2408, 'YDLKDate', '预离时间', 'YDLKDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 0, 0, '预离时间'),
    (240803, 2408, 0, 2408, 'CustomerCode', '会员卡号', 'CustomerCode', 0, 1, 6, 1, 1, 1, 8, 0, 0, 0, 0, '会员卡号'),
    (240804, 2408, 0, 2408, 'Customer', '宾客姓名', 'Customer', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '宾客姓名'),
    (240805, 2408, 0, 2408, 'Sex', '性别', 'Sex', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '性别'),
    (240806, 2408, 0, 2408, 'CusGrade', '会员等级', 'CusGrade', 0, 2, 6, 1, 1, 0, 8, 0, 0, 0, 0, '会员等级'),
    (240807, 2408, 0, 2408, 'Tel', '联系电话', 'Tel', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '联系电话'),
    (240808, 2408, 0, 2408, 'IDClass', '证件类型', 'IDClass', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '证件类型'),
    (240809, 2408, 0, 2408, 'IDNumber', '证件号码', 'IDNumber', 0, 3, 6, 1, 1, 0, 8, 0, 0, 0, 0, '证件号码'),
    (240810, 2408, 0, 2408, 'CusType', '客户类型', 'CusType', 1, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '客户类型'),
    (240811, 2408, 0, 2408, 'CusSource', '客人来源', 'CusSource', 1, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '客人来源'),
    (240812, 2408, 0, 2408, 'CusArea', '所属地区', 'CusArea', 1, 4, 6, 1, 1, 0, 8, 0, 0, 0, 0, '所属地区'),
    (240813, 2408, 0, 2408, 'CorpName', '单位名称', 'CorpName', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '单位名称'),
    (240814, 2408, 0, 2408, 'CusAddress', '地址', 'CusAddress', 0, 5, 4, 1, 1, 0, 8, 0, 0, 0, 0, '地址'),
    (240815, 2408, 0, 2408, 'CusCount', '人数', 'CusCount', 0, 5, 6, 1, 1, 0, 3, 0, 0, 0, 0, '人数'),
    (240816, 2408, 0, 2408, 'Remark', '备注', 'Remark', 0, 6, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2410, 2410, '更换房间', '更换房间', '消费', 0, 0, 0, 0, 0, 0, 'KD', 'yyyymmdd', '', '单据', 0, '', 'YL_Hotel', 'Hotel_BKKD', 'Hotel_XFMX', 2, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (241001, 2410, 0, 2410, 'Code', '新房间号', 'Code', 0, 1, 2, 1, 1, 1, 8, 0, 0, 0, 0, '新房间号'),
    (241002, 2410, 0, 2410, 'Price', '价格', 'Price', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '价格'),
    (241003, 2410, 0, 2410, 'Remark', '备注', 'Remark', 0, 2, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2413, 2413, '费用开支', '费用开支', '费用开支', 0, 0, 0, 0, 4273, 0, 'FY', 'yyyymmdd', '', '单据', 0, '', '', 'Hotel_SFB', 'JXC_SFDetail', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (241301, 2413, 0, 2413, 'EmpMan', '经手人', 'EmpMan', 1, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '经手人'),
    (241302, 2413, 0, 2413, 'TotalPrice', '支出金额', 'TotalPrice', 0, 1, 4, 1, 1, 0, 5, 0, 0, 0, 0, '支出金额'),
    (241303, 2413, 0, 2413, 'SKMode', '付款方式', 'SKMode', 1, 1, 6, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (241304, 2413, 0, 2413, 'InAccount', '付款账户', 'InAccount', 1, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '付款账户'),
    (241305, 2413, 0, 2413, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');

-- The counter sale of every front desk.
INSERT INTO OrderList (ID, OrderType, Name, Caption, OrderCaption, BusinessType, SoftID, InOutType, GridType, ChildGridType, RelGridType, PreCode, Format, RptFileName, ParentPath, IsHide, TableGroup, TableGroupEx, TableName, TableProp, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight) VALUES (2209, 2209, '快餐外卖', '快餐外卖', '消费', 0, 0, 0, 0, 4271, 0, 'WM', 'yyyymmdd', '快餐外卖单', '单据', 0, 'Pub_CJGroup', 'Pub_CJB', 'Hotel_BKKD', 'Hotel_XFMX', 3, 3, 300, 1600, 1000, 100, 60);
INSERT INTO OrderField (ID, ObjID, GridType, OrderType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
    (220901, 2209, 0, 2209, 'Customer', '顾客', 'Customer', 0, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '顾客'),
    (220902, 2209, 0, 2209, 'TotalPrice', '消费金额', 'TotalPrice', 0, 1, 4, 1, 1, 0, 5, 0, 1, 0, 0, '消费金额'),
    (220903, 2209, 0, 2209, 'BKZFMoney', '实付金额', 'BKZFMoney', 0, 1, 6, 1, 1, 0, 5, 0, 0, 0, 0, '实付金额'),
    (220904, 2209, 0, 2209, 'ZLMoney', '找零', 'ZLMoney', 0, 2, 2, 1, 1, 0, 5, 0, 1, 0, 0, '找零'),
    (220905, 2209, 0, 2209, 'SKMode', '付款方式', 'SKMode', 1, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '付款方式'),
    (220906, 2209, 0, 2209, 'Remark', '备注', 'Remark', 0, 3, 2, 1, 3, 0, 8, 0, 0, 0, 0, '备注');

-- 前台客位.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4270, 'Hotel', '前台客位', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4270, 1, 'Code', '编号', '编号', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 2, 'Name', '名称', '名称', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 3, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 4, 'PriceDay', '全天价', '全天价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 5, 'PriceHour', '钟点价', '钟点价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 6, 'OriginPrice', '标准价', '标准价', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4270, 7, 'Agio', '折扣', '折扣', 700, 5, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4270, 8, 'Price', '价格', '价格', 900, 5, 7, '0.00', 0, 0, '', 0, 'tpText', 0, 0),
    (4270, 9, 'HourJF', '钟点计费', '钟点计费', 800, 3, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4270, 10, 'RateType', '计费方法', '计费方法', 900, 3, 7, '', 0, 0, '', 0, 'tpText', 0, 0);

-- 前台消费明细.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4271, 'Hotel_XFMX', '前台消费明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4271, 1, 'Code', '编码', '编码', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 2, 'Name', '名称', '名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 3, 'Unit', '单位', '单位', 600, 8, 4, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 4, 'Amount', '数量', '数量', 800, 5, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4271, 5, 'OriginPrice', '单价', '单价', 900, 0, 7, '0.00', 0, 0, '', 0, 'tpText', 0, 0),
    (4271, 6, 'Agio', '折扣', '折扣', 700, 0, 7, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4271, 7, 'Price', '折后单价', '折后单价', 900, 0, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 8, 'SumP', '金额', '金额', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 9, 'CodeEx', '技师', '技师', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 10, 'XFDate', '消费时间', '消费时间', 1600, 7, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4271, 11, 'Remark', '备注', '备注', 1600, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0);

-- 前台账单.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4272, 'Hotel_BKKD', '前台账单', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4272, 1, 'Code', '编号', '编号', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4272, 2, 'Name', '名称', '名称', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4272, 3, 'GroupName', '类型', '类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4272, 4, 'BillCode', '账单号', '账单号', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4272, 5, 'ParentCode', '主单', '主单', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (4272, 6, 'State', '状态', '状态', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- 费用开支明细.
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (4273, 'JXC_SFDetail', '费用开支明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (4273, 1, 'FeeType', '费用类别', '费用类别', 1200, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4273, 2, 'FeeName', '费用名称', '费用名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0),
    (4273, 3, 'BCSFMoney', '金额', '金额', 1000, 5, 7, '0.00', 0, 0, '', 0, 'tpText', 0, 0),
    (4273, 4, 'Remark', '备注', '备注', 2000, 8, 1, '', 0, 0, '', 0, 'tpText', 0, 0);
