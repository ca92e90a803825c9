-- The equipment records and detail grids of the rental and equipment editions: the asset
-- registration and its units, repairs, inspection and maintenance plans, inspections, uses and
-- running periods of assets, the detail grids their print batches read, and the asset list's
-- pages of plans and running periods.
-- Conventions are in data/README.md. This file is never edited once landed.

-- The detail grids of the asset movements a requisition or asset-reduction form prints from:
-- stock-in (5102) and stock-out or direct-requisition rows (5103) of Equip_ZCIO, disposals (5105),
-- transfers (5107) and the asset rows of Equip_FS (6094). Each shows the columns a print batch
-- compares and CWCode, the batch number of a printed row.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5102, 'Equip_ZCIO', '资产入库明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5102, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5102, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5102, 3, 'ZCIOType', '出入库状态', '出入库状态', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 4, 'EquipType', '资产类型', '资产类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 5, 'AmountEx', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 6, 'Price', '单价', '单价', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 9, 'LYType', '来源类型', '来源类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 10, 'EquipAddType', '资产来源', '资产来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 11, 'AccountType', '经费管理部门', '经费管理部门', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 12, 'LBSubject', '列报经费科目', '列报经费科目', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 13, 'AuthStatus', '审批状态', '审批状态', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5102, 14, 'CWCode', '流水码', '流水码', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5103, 'Equip_ZCIO', '资产出库明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5103, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5103, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5103, 3, 'ZCIOType', '出入库状态', '出入库状态', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 4, 'EquipType', '资产类型', '资产类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 5, 'AmountEx', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 6, 'Price', '单价', '单价', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 9, 'LYType', '来源类型', '来源类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 10, 'EquipAddType', '资产来源', '资产来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 11, 'AccountType', '经费管理部门', '经费管理部门', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 12, 'LBSubject', '列报经费科目', '列报经费科目', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 13, 'AuthStatus', '审批状态', '审批状态', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5103, 14, 'CWCode', '流水码', '流水码', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5105, 'Equip_ZCCZ', '资产处置明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5105, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5105, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5105, 3, 'BillCode', '单号', '单号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 4, 'AmountEx', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 5, 'SumP', '金额', '金额', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 6, 'BJMoney', '变价收入', '变价收入', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 9, 'LYType', '来源类型', '来源类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 10, 'EquipAddType', '资产来源', '资产来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 11, 'AccountType', '经费管理部门', '经费管理部门', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 12, 'LBSubject', '列报经费科目', '列报经费科目', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 13, 'AuthStatus', '审批状态', '审批状态', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5105, 14, 'CWCode', '流水码', '流水码', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5107, 'Equip_ZCBG', '资产调拨明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5107, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5107, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5107, 3, 'BillCode', '单号', '单号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 4, 'AmountEx', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 5, 'SumP', '金额', '金额', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 6, 'OldDepartMent', '原部门', '原部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 7, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 8, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 9, 'LYType', '来源类型', '来源类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 10, 'EquipAddType', '资产来源', '资产来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 11, 'AccountType', '经费管理部门', '经费管理部门', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 12, 'LBSubject', '列报经费科目', '列报经费科目', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5107, 13, 'CWCode', '流水码', '流水码', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6094, 'Equip_FS', '资产生成明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6094, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6094, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6094, 3, 'Code', '资产编码', '资产编码', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 4, 'AmountEx', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 5, 'Price', '单价', '单价', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 6, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 7, 'UseDepartMent', '使用部门', '使用部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 8, 'LYType', '来源类型', '来源类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 9, 'EquipAddType', '资产来源', '资产来源', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 10, 'AccountType', '经费管理部门', '经费管理部门', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 11, 'LBSubject', '列报经费科目', '列报经费科目', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6094, 12, 'CWCode', '流水码', '流水码', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

-- An asset registration (5301): the incoming asset with its quantity; its detail rows are the
-- units of Equip_MX (5120) the list's job generates, one per unit, tied by ObjID. The list of
-- registrations opens on the same definition.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5301, 'EquipMent', '资产登记', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5301, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5301, 2, 'Code', '资产编码', '资产编码', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 3, 'Name', '资产名称', '资产名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 4, 'XHType', '规格型号', '规格型号', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 5, 'EquipType', '资产类型', '资产类型', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 6, 'Amount', '数量', '数量', 800, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 7, 'AmountDJ', '登记数量', '登记数量', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 8, 'Price', '单价', '单价', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 9, 'DepartMent', '部门', '部门', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 10, 'CKName', '仓库', '仓库', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 11, 'AuthStatus', '审批状态', '审批状态', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5301, 12, 'GroupID', '部门编号', '部门编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (5120, 'Equip_MX', '资产明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (5120, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5120, 2, 'ObjID', '资产', '资产', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (5120, 3, 'Code', '资产编码', '资产编码', 1200, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5120, 4, 'BarCode', '条码', '条码', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5120, 5, 'Amount', '数量', '数量', 700, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (5120, 6, 'Address', '存放地点', '存放地点', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (5120, 7, 'CKName', '仓库', '仓库', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5120, 8, 'LYType', '来源', '来源', 800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (5120, 9, 'DBState', '状态', '状态', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (5301, 0, 0, 5301, 5120, '资产登记', '资产登记', 'EquipMent', 'Sys_UGroup', '', 'Equip_MX', '', '', '', 'GroupID', 'ObjID', 0, 0, '', '', '', 0, '', 'BeginDate', '', 5, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(530101, 5301, 5301, 'Code', '资产编码', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '资产编码'),
(530102, 5301, 5301, 'Name', '资产名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '资产名称'),
(530103, 5301, 5301, 'XHType', '规格型号', 'XHType', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '规格型号'),
(530104, 5301, 5301, 'EquipType', '资产类型', 'EquipType', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '资产类型'),
(530105, 5301, 5301, 'Amount', '数量', 'Amount', 0, 3, 2, 1, 1, 0, 5, 0, 0, 1, 0, '数量'),
(530106, 5301, 5301, 'Price', '单价', 'Price', 0, 3, 4, 1, 1, 0, 5, 0, 0, 0, 0, '单价'),
(530107, 5301, 5301, 'DepartMent', '部门', 'DepartMent', 0, 4, 2, 1, 1, 0, 8, 0, 0, 0, 0, '部门'),
(530108, 5301, 5301, 'CKName', '仓库', 'CKName', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '仓库'),
(530109, 5301, 5301, 'Address', '存放地点', 'Address', 0, 5, 2, 1, 1, 0, 8, 0, 0, 0, 0, '存放地点'),
(530110, 5301, 5301, 'BeginDate', '启用日期', 'BeginDate', 2, 5, 4, 1, 1, 0, 7, 0, 0, 0, 0, '启用日期');

-- Repairs and maintenance of one asset (6003), chosen with the record's asset button from the
-- asset picker (list definition 6).
INSERT INTO SoftParm (SoftID, Name, Caption, GridType, TableGroup, TableName, ViewName, ParentKey, StrIndex, StrNavIndex)
VALUES (6, '选择设备', '选择设备', 5101, 'Sys_UGroup', 'EquipMent', '', 'GroupID', '', '');

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6003, 0, 0, 6003, 0, '设备维修登记', '设备维修登记', 'Equip_WX', 'EquipMent', '', '', '', '', '', 'ObjID', '', 0, 0, '', '', '', 0, '', 'WXDate', '', 4, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(600301, 6003, 6003, 'BillCode', '维修单号', 'BillCode', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '维修单号'),
(600302, 6003, 6003, 'WXType', '维修类型', 'WXType', 0, 1, 4, 1, 1, 0, 8, 0, 0, 0, 0, '维修类型'),
(600303, 6003, 6003, 'WXDate', '开始日期', 'WXDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 1, 0, '开始日期'),
(600304, 6003, 6003, 'WXEndDate', '完成日期', 'WXEndDate', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '完成日期'),
(600305, 6003, 6003, 'BYType', '保养级别', 'BYType', 1, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '保养级别'),
(600306, 6003, 6003, 'WXState', '维修状态', 'WXState', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '维修状态'),
(600307, 6003, 6003, 'TotalPrice', '维修费用', 'TotalPrice', 0, 4, 2, 1, 1, 0, 5, 0, 0, 0, 0, '维修费用'),
(600308, 6003, 6003, 'Remark', '备注', 'Remark', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '备注');

-- The inspection (6021) and maintenance (6025) plans of one asset; saving one recomputes its state.

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6021, 0, 0, 6021, 0, '检验计划', '检验计划', 'Equip_JYJH', 'EquipMent', '', '', '', '', '', 'ObjID', '', 0, 0, '', '', '', 0, '', 'DateN', '', 4, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(602101, 6021, 6021, 'Code', '计划编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '计划编号'),
(602102, 6021, 6021, 'Name', '计划名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '计划名称'),
(602103, 6021, 6021, 'JHType', '计划类型', 'JHType', 1, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '计划类型'),
(602104, 6021, 6021, 'JHState', '计划状态', 'JHState', 1, 2, 4, 1, 1, 0, 3, 0, 0, 0, 0, '计划状态'),
(602105, 6021, 6021, 'Period', '周期', 'Period', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '周期'),
(602106, 6021, 6021, 'PeriodUnit', '周期单位', 'PeriodUnit', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '周期单位'),
(602107, 6021, 6021, 'DateL', '上次日期', 'DateL', 2, 4, 2, 1, 1, 0, 7, 0, 0, 0, 0, '上次日期'),
(602108, 6021, 6021, 'DateN', '下次日期', 'DateN', 2, 4, 4, 1, 1, 0, 7, 0, 0, 0, 0, '下次日期');

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6025, 0, 0, 6025, 0, '保养计划', '保养计划', 'Equip_WXJH', 'EquipMent', '', '', '', '', '', 'ObjID', '', 0, 0, '', '', '', 0, '', 'DateN', '', 4, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(602501, 6025, 6025, 'Code', '计划编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '计划编号'),
(602502, 6025, 6025, 'Name', '计划名称', 'Name', 0, 1, 4, 1, 1, 0, 8, 0, 0, 1, 0, '计划名称'),
(602503, 6025, 6025, 'JHType', '计划类型', 'JHType', 1, 2, 2, 1, 1, 0, 3, 0, 0, 0, 0, '计划类型'),
(602504, 6025, 6025, 'JHState', '计划状态', 'JHState', 1, 2, 4, 1, 1, 0, 3, 0, 0, 0, 0, '计划状态'),
(602505, 6025, 6025, 'Period', '周期', 'Period', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '周期'),
(602506, 6025, 6025, 'PeriodUnit', '周期单位', 'PeriodUnit', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '周期单位'),
(602507, 6025, 6025, 'DateL', '上次日期', 'DateL', 2, 4, 2, 1, 1, 0, 7, 0, 0, 0, 0, '上次日期'),
(602508, 6025, 6025, 'DateN', '下次日期', 'DateN', 2, 4, 4, 1, 1, 0, 7, 0, 0, 0, 0, '下次日期');

-- An inspection (6022): its lines name the assets inspected and the plan each line carries out
-- (RelID), picked from the inspection plans.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6023, 'Equip_JYJLD', '检验明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6023, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6023, 2, 'ObjID', '设备', '设备', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6023, 3, 'RelID', '计划', '计划', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6023, 4, 'Code', '设备编号', '设备编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6023, 5, 'Name', '设备名称', '设备名称', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6023, 6, 'ZSCode', '证书编号', '证书编号', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (6023, 7, 'JYResult', '检验结果', '检验结果', 1200, 8, 1, '', 0, 0, '', 0, 'tpEdit', 0, 0),
    (6023, 8, 'JYCost', '检验费用', '检验费用', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpEdit', 0, 0);

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6022, 0, 0, 6022, 6023, '设备检验登记', '设备检验登记', 'Equip_JYJLM', '', '', 'Equip_JYJLD', '', 'v_Equip_JYJH', 'DateN', '', 'PID', 0, 0, '', '', '', 0, '', 'JYDate', '', 3, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(602201, 6022, 6022, 'BillCode', '检验单号', 'BillCode', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '检验单号'),
(602202, 6022, 6022, 'JYDate', '检验日期', 'JYDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 1, 0, '检验日期'),
(602203, 6022, 6022, 'JYState', '检验状态', 'JYState', 0, 2, 2, 1, 1, 0, 8, 0, 0, 0, 0, '检验状态'),
(602204, 6022, 6022, 'Remark', '备注', 'Remark', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '备注');

-- A use of assets (6026): its lines are the assets used and their period.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6028, 'Equip_SYD', '使用明细', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6028, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6028, 2, 'ObjID', '设备', '设备', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6028, 3, 'Code', '设备编号', '设备编号', 1100, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6028, 4, 'Name', '设备名称', '设备名称', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6028, 5, 'SYBeginDate', '开始日期', '开始日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpDate', 0, 0),
    (6028, 6, 'SYEndDate', '结束日期', '结束日期', 1200, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpDate', 0, 0);

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6026, 0, 0, 6026, 6028, '设备使用登记', '设备使用登记', 'Equip_SYM', '', '', 'Equip_SYD', '', 'v_EquipMent', 'BookInDate', '', 'PID', 6, 0, '', '', '', 0, '', 'SYBeginDate', '', 3, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(602601, 6026, 6026, 'BillCode', '使用单号', 'BillCode', 0, 1, 2, 1, 1, 0, 8, 0, 0, 1, 0, '使用单号'),
(602602, 6026, 6026, 'SYBeginDate', '开始日期', 'SYBeginDate', 2, 1, 4, 1, 1, 0, 7, 0, 0, 1, 0, '开始日期'),
(602603, 6026, 6026, 'SYEndDate', '结束日期', 'SYEndDate', 2, 2, 2, 1, 1, 0, 7, 0, 0, 0, 0, '结束日期'),
(602604, 6026, 6026, 'UseDepartMent', '使用部门', 'UseDepartMent', 0, 2, 4, 1, 1, 0, 8, 0, 0, 0, 0, '使用部门'),
(602605, 6026, 6026, 'ProjName', '使用项目', 'ProjName', 0, 3, 2, 1, 1, 0, 8, 0, 0, 0, 0, '使用项目'),
(602606, 6026, 6026, 'Remark', '备注', 'Remark', 0, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '备注');

-- A running period of one asset (6060): its hours count into the running statistics; the
-- accumulated hours before it are shown, not entered.

INSERT INTO DBTblList (ID, SoftID, ParentID, GridType, GridTypeC, Name, Caption, tblName, TableGroup, TableView, TableSub, TableSubView, TableRel, DateCode, TGField, RelField, PropType, MsgID, StrNavIndex, PropIDList, RptFileName, AutoCode, PreCode, DateField, Format, Rows, Cols, RowHeight, ColWidth, lblWidth, SpaceColWidth, SpaceRowHeight)
VALUES (6060, 0, 0, 6060, 0, '运转记录', '运转记录', 'Equip_YX', 'EquipMent', '', '', '', '', '', 'ObjID', '', 0, 0, '', '', '', 0, '', 'DateL', '', 4, 4, 300, 2000, 1000, 100, 60);

INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(606001, 6060, 6060, 'Code', '记录编号', 'Code', 0, 1, 2, 1, 1, 0, 8, 0, 0, 0, 0, '记录编号'),
(606002, 6060, 6060, 'EmpMan', '操作人', 'EmpMan', 0, 1, 4, 1, 1, 0, 8, 0, 0, 0, 0, '操作人'),
(606003, 6060, 6060, 'DateL', '开始时间', 'DateL', 2, 2, 2, 1, 1, 0, 7, 0, 0, 1, 0, '开始时间'),
(606004, 6060, 6060, 'DateN', '结束时间', 'DateN', 2, 2, 4, 1, 1, 0, 7, 0, 0, 0, 0, '结束时间'),
(606005, 6060, 6060, 'Period', '运转时间', 'Period', 0, 3, 2, 1, 1, 0, 5, 0, 0, 0, 0, '运转时间'),
(606006, 6060, 6060, 'PeriodUnit', '单位', 'PeriodUnit', 1, 3, 4, 1, 1, 0, 8, 0, 0, 0, 0, '单位'),
(606007, 6060, 6060, 'LJYZHours', '累计运转', 'LJYZHours', 0, 4, 2, 1, 1, 0, 5, 0, 1, 0, 0, '累计运转'),
(606008, 6060, 6060, 'Remark', '备注', 'Remark', 0, 4, 4, 1, 1, 0, 8, 0, 0, 0, 0, '备注');


-- The asset list's pages: the inspection and maintenance plans of the current asset (their
-- pop-up carries a plan out as an inspection or a repair) and its running periods.

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6021, 'Equip_JYJH', '检验计划', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6021, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6021, 2, 'ObjID', '设备', '设备', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6021, 3, 'Code', '计划编号', '计划编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 4, 'Name', '计划名称', '计划名称', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 5, 'JHState', '计划状态', '计划状态', 900, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 6, 'Period', '周期', '周期', 700, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 7, 'PeriodUnit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 8, 'DateL', '上次日期', '上次日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (6021, 9, 'DateN', '下次日期', '下次日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6025, 'Equip_WXJH', '保养计划', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6025, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6025, 2, 'ObjID', '设备', '设备', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6025, 3, 'Code', '计划编号', '计划编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 4, 'Name', '计划名称', '计划名称', 1500, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 5, 'JHState', '计划状态', '计划状态', 900, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 6, 'Period', '周期', '周期', 700, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 7, 'PeriodUnit', '单位', '单位', 600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 8, 'DateL', '上次日期', '上次日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (6025, 9, 'DateN', '下次日期', '下次日期', 1100, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES (6060, 'Equip_YX', '运转记录', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (6060, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6060, 2, 'ObjID', '设备', '设备', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (6060, 3, 'Code', '记录编号', '记录编号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 4, 'DateL', '开始时间', '开始时间', 1500, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 5, 'DateN', '结束时间', '结束时间', 1500, 7, 1, 'yyyy-MM-dd', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 6, 'Period', '运转时间', '运转时间', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 7, 'LJYZHours', '累计运转', '累计运转', 900, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 8, 'BY1', '一保单号', '一保单号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (6060, 9, 'BY2', '二保单号', '二保单号', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO TabPropInfo (ID, SoftID, ObjID, OrderNo, TabVisible, TabCaption, TabData, GridType, GridChild, HasToolBar, TableName, ChildTableName, ViewName, GridChildWidth, ControlType, OrderType) VALUES
    (5111, 5, 0, 1, 1, '检验计划', 0, 6021, 0, 1, 'Equip_JYJH', '', '', 0, 5, 0),
    (5112, 5, 0, 2, 1, '保养计划', 0, 6025, 0, 1, 'Equip_WXJH', '', '', 0, 5, 0),
    (5113, 5, 0, 3, 1, '运转记录', 0, 6060, 0, 1, 'Equip_YX', '', '', 0, 5, 0);
