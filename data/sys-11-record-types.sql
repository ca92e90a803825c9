-- The record dialog's approval page: the record's approval history (grid kind 95) and the steps
-- of its flow (grid kind 8165).
INSERT INTO GridList (GridType, TblName, ChineseName, RowHeight, FixRows, WordWrap, SoftID) VALUES
    (95, 'OA_AuthStep', '已审核步骤', 300, 1, 0, 0),
    (8165, 'OA_FlowStep', '流程信息', 300, 1, 0, 0);
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (95, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (95, 2, 'StepNo', '步骤', '步骤', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (95, 3, 'AuthMan', '审核人', '审核人', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (95, 4, 'AuthTime', '审核时间', '审核时间', 1600, 7, 1, 'yyyy-MM-dd HH:mm', 0, 0, '', 0, 'tpRead', 0, 0),
    (95, 5, 'AuthResult', '审核结果', '审核结果', 1000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (95, 6, 'AuthCont', '审核意见', '审核意见', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8165, 1, 'ID', '编号', '编号', 600, 3, 7, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (8165, 2, 'StepNo', '步骤', '步骤', 600, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8165, 3, 'Name', '步骤名称', '步骤名称', 1600, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (8165, 4, 'AuthManList', '审核人', '审核人', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0);
