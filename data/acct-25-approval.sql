-- Approval flows a fresh account set starts with, the to-do list's shape and the texts the
-- approvers choose from. Conventions are in data/README.md. This file is never edited once landed.

-- One to-do row per record, record type and flow: two workstations submitting the same record at
-- once cannot both add one. The approval lists show top-level rows (ParentID 0).
DROP INDEX IF EXISTS ix_OA_FlowAuthList_Flow;
CREATE UNIQUE INDEX ux_OA_FlowAuthList_Flow ON OA_FlowAuthList (ObjID, DBID, FlowID);
ALTER TABLE OA_FlowAuthList ADD ParentID INTEGER DEFAULT 0;

-- Purchase requests go through a flow: their header rows carry the approval columns.
ALTER TABLE JXC_Order ADD AuthStepNo INTEGER DEFAULT 0;
ALTER TABLE JXC_Order ADD AuthStepName CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE JXC_Order ADD AuthResult CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE JXC_Order ADD AuthTime TIMESTAMP;
ALTER TABLE JXC_Order ADD AuthNote TEXT;
ALTER TABLE JXC_Order ADD NextAuthMan TEXT;
ALTER TABLE JXC_Order ADD AuthEdManList TEXT;
ALTER TABLE JXC_Order ADD FlowSDate TIMESTAMP;
ALTER TABLE JXC_Order ADD FlowEDate TIMESTAMP;

-- Example flows (numbered high, clear of the flows a set adds): member payments (record type 3002) and purchase requests (object type 9), each
-- open to everybody, first to the maker's group leaders and Admin, then to Admin.
INSERT INTO OA_FlowList (ID, ParentID, GroupID, Code, Name, DBID, UserListPerm, StepS, OrderNo) VALUES
    (9001, 0, 0, 'LC001', '会员储值审批', 3002, '[所有人]', 1, 1),
    (9002, 0, 0, 'LC002', '采购申请审批', 9, '[所有人]', 1, 2);
INSERT INTO OA_FlowStep (ID, ObjID, StepNo, Name, AuthManList, UserListSee, Remark) VALUES
    (9001, 9001, 1, '部门审核', '[本级领导],Admin', '', ''),
    (9002, 9001, 2, '经理审批', 'Admin', '', ''),
    (9003, 9002, 1, '部门审核', '[本级领导],Admin', '', ''),
    (9004, 9002, 2, '经理审批', 'Admin', '', '');

-- The results an approver picks, the prepared opinions, and the approval states the to-do lists
-- are navigated by.
INSERT INTO Pub_TypeList (ID, Code, Name, DataField, tblName, NotDropDown, OrderNo, GridType) VALUES
    (2501, 'AuthResult', '审核结果', '', '', 0, 2501, 12),
    (2502, 'AuthCont', '审核意见', '', '', 0, 2502, 12),
    (2503, 'AuthStatus', '审批状态', '', '', 0, 2503, 12);
INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo, Data, InOutType) VALUES
    (250101, 2501, '通过', 1, 0, 0),
    (250102, 2501, '未通过', 2, 0, 0),
    (250201, 2502, '通过', 1, 0, 0),
    (250202, 2502, '未通过', 2, 0, 0),
    (250203, 2502, '同意', 3, 0, 0),
    (250204, 2502, '不同意', 4, 0, 0),
    (250205, 2502, '请补充资料后再提交', 5, 0, 0),
    (250206, 2502, '已阅', 6, 0, 0),
    (250301, 2503, '未提交/未通过', 1, 0, 0),
    (250302, 2503, '等待办理', 2, 0, 0),
    (250303, 2503, '办理审结', 3, 0, 0);
