-- Records that hang under contracts and projects, fixed assets, employees, customers and
-- suppliers, and the summary columns of their masters that the roll-ups after each save keep up
-- to date. Every child row names its master by ObjID, indexed, so a roll-up reads only the rows
-- of the one master it refreshes.

-- Contract summaries written by the roll-ups: receipts against the contract, payment requests
-- approved and paid, and the open amounts; FBF and CLF are the planned subcontract and material
-- amounts the payments are measured against; ZLList the codes of the contract's documents.
ALTER TABLE HTB ADD FBF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD CLF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumYSMoney DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumWSMoney DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumFKMoneySQ DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumFKMoneySJ DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumYFFBF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumYFCLF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumWFFBF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD SumWFCLF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD PerYFFBF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD PerYFCLF DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HTB ADD ZLList CITEXT COLLATE zhci DEFAULT '';

-- The finance write-off mark of assets, set by the print batches.
ALTER TABLE EquipMent ADD CWFlag INTEGER DEFAULT 0;

-- An employee's balance of overtime less time-off days in the current month.
ALTER TABLE RS_Employee ADD HSTxDays DOUBLE PRECISION DEFAULT 0;

-- Projects. The contracts of a project name it by HTB.XMID; the sums over its contracts are kept
-- in ten-thousands, the plan percentages in percent.
CREATE TABLE HT_XMB (
    ID INTEGER NOT NULL PRIMARY KEY,
    GroupID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    HTCust1 CITEXT COLLATE zhci DEFAULT '',
    HTCust2 CITEXT COLLATE zhci DEFAULT '',
    HTCust3 CITEXT COLLATE zhci DEFAULT '',
    HTCust4 CITEXT COLLATE zhci DEFAULT '',
    HTCust5 CITEXT COLLATE zhci DEFAULT '',
    XMVal1 DOUBLE PRECISION DEFAULT 0,
    XMVal2 DOUBLE PRECISION DEFAULT 0,
    XMVal3 DOUBLE PRECISION DEFAULT 0,
    XMVal4 DOUBLE PRECISION DEFAULT 0,
    XMVal5 DOUBLE PRECISION DEFAULT 0,
    YearJHExec DOUBLE PRECISION DEFAULT 0,
    YearJHTZ DOUBLE PRECISION DEFAULT 0,
    SumExec DOUBLE PRECISION DEFAULT 0,
    MonthExec DOUBLE PRECISION DEFAULT 0,
    MonthYSF DOUBLE PRECISION DEFAULT 0,
    YearSJExec DOUBLE PRECISION DEFAULT 0,
    YearSJTZ DOUBLE PRECISION DEFAULT 0,
    SumYSF DOUBLE PRECISION DEFAULT 0,
    PerYearExec DOUBLE PRECISION DEFAULT 0,
    PerYearTZ DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_XMB_Code ON HT_XMB (Code);

-- Settlements of a contract.
CREATE TABLE HT_YJS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JSMoney DOUBLE PRECISION DEFAULT 0,
    JSDate TIMESTAMP,
    GCJSQK CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_YJS_ObjID ON HT_YJS (ObjID);

-- The receipt and payment plan of a contract; its entries name a plan item by SFKName.
CREATE TABLE HT_SFJH (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    SFKName CITEXT COLLATE zhci DEFAULT '',
    YSMoney DOUBLE PRECISION DEFAULT 0,
    YiShouMoney DOUBLE PRECISION DEFAULT 0,
    WSFMoney DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SFJH_ObjID ON HT_SFJH (ObjID);

-- Receipts and payments against the plan items of a contract.
CREATE TABLE HT_SFB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    SFKName CITEXT COLLATE zhci DEFAULT '',
    YSMoney DOUBLE PRECISION DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SSDate TIMESTAMP,
    GCJSState CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SFB_ObjID ON HT_SFB (ObjID);

-- Receipts of a contract.
CREATE TABLE HT_SKB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    SSMoney DOUBLE PRECISION DEFAULT 0,
    SSDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SKB_ObjID ON HT_SKB (ObjID);

-- Payment requests of a contract: the amount asked for and, once executed, the amount paid
-- (subcontract plus material).
CREATE TABLE HT_FKB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FKFBF DOUBLE PRECISION DEFAULT 0,
    FKCLF DOUBLE PRECISION DEFAULT 0,
    FKMoneySQ DOUBLE PRECISION DEFAULT 0,
    FKMoneySJ DOUBLE PRECISION DEFAULT 0,
    FlagE INTEGER DEFAULT 0,
    FKDate TIMESTAMP,
    ExecMan CITEXT COLLATE zhci DEFAULT '',
    AuthStatus CITEXT COLLATE zhci DEFAULT '',
    AuthMan CITEXT COLLATE zhci DEFAULT '',
    AuthDate TIMESTAMP,
    AuthResult CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_FKB_ObjID ON HT_FKB (ObjID);

-- Cost entries of a contract.
CREATE TABLE HT_COST (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    CBDate TIMESTAMP,
    CBMoney DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_COST_ObjID ON HT_COST (ObjID);

-- Product lines of a contract.
CREATE TABLE HT_PRODUCT (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    Name CITEXT COLLATE zhci DEFAULT '',
    Amount DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_PRODUCT_ObjID ON HT_PRODUCT (ObjID);

-- Labour, material and subcontract costs of a contract.
CREATE TABLE HT_CBF (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    CBDate TIMESTAMP,
    RGF DOUBLE PRECISION DEFAULT 0,
    CLF DOUBLE PRECISION DEFAULT 0,
    FBF DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_CBF_ObjID ON HT_CBF (ObjID);

-- Dated material supply rows of a contract.
CREATE TABLE HT_CLGY (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    CLDate TIMESTAMP,
    CLGY CITEXT COLLATE zhci DEFAULT '',
    SumP DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_CLGY_ObjID ON HT_CLGY (ObjID);

-- Invoices of a contract.
CREATE TABLE HT_FPGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FPCode CITEXT COLLATE zhci DEFAULT '',
    FPDate TIMESTAMP,
    FPMoney DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_FPGL_ObjID ON HT_FPGL (ObjID);

-- Items settled period by period, with their unit prices; TotalPrice is the sum of their
-- settlements.
CREATE TABLE HT_SB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    Custom1 CITEXT COLLATE zhci DEFAULT '',
    Custom2 CITEXT COLLATE zhci DEFAULT '',
    Custom3 CITEXT COLLATE zhci DEFAULT '',
    BQPrice DOUBLE PRECISION DEFAULT 0,
    CQPrice1 DOUBLE PRECISION DEFAULT 0,
    CQPrice2 DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SB_ObjID ON HT_SB (ObjID);

-- Period settlements of an HT_SB item: this period (BQ, CQ, JCF, SYKK, SumJS), the totals
-- before it (SQ) and after it (QM), in the order of their IDs.
CREATE TABLE HT_SBJS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JSDate TIMESTAMP,
    BQAmount DOUBLE PRECISION DEFAULT 0,
    BQSumP DOUBLE PRECISION DEFAULT 0,
    CQAmount1 DOUBLE PRECISION DEFAULT 0,
    CQJE1 DOUBLE PRECISION DEFAULT 0,
    CQAmount2 DOUBLE PRECISION DEFAULT 0,
    CQJE2 DOUBLE PRECISION DEFAULT 0,
    JCF DOUBLE PRECISION DEFAULT 0,
    SYKK DOUBLE PRECISION DEFAULT 0,
    SumJS DOUBLE PRECISION DEFAULT 0,
    SQAmount DOUBLE PRECISION DEFAULT 0,
    SQSumP DOUBLE PRECISION DEFAULT 0,
    SQAmount1 DOUBLE PRECISION DEFAULT 0,
    SQSumP1 DOUBLE PRECISION DEFAULT 0,
    SQAmount2 DOUBLE PRECISION DEFAULT 0,
    SQSumP2 DOUBLE PRECISION DEFAULT 0,
    SQJCF DOUBLE PRECISION DEFAULT 0,
    SQSYKK DOUBLE PRECISION DEFAULT 0,
    SQSumJS DOUBLE PRECISION DEFAULT 0,
    QMAmount DOUBLE PRECISION DEFAULT 0,
    QMSumP DOUBLE PRECISION DEFAULT 0,
    QMAmount1 DOUBLE PRECISION DEFAULT 0,
    QMSumP1 DOUBLE PRECISION DEFAULT 0,
    QMAmount2 DOUBLE PRECISION DEFAULT 0,
    QMSumP2 DOUBLE PRECISION DEFAULT 0,
    QMJCF DOUBLE PRECISION DEFAULT 0,
    QMSYKK DOUBLE PRECISION DEFAULT 0,
    QMSumJS DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SBJS_ObjID ON HT_SBJS (ObjID);

CREATE VIEW v_HT_SBJS AS SELECT * FROM HT_SBJS;

-- Progress entries of a contract.
CREATE TABLE HT_JDGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JDDate TIMESTAMP,
    SDate TIMESTAMP,
    EDate TIMESTAMP,
    GCState CITEXT COLLATE zhci DEFAULT '',
    CurExec DOUBLE PRECISION DEFAULT 0,
    PerExec DOUBLE PRECISION DEFAULT 0,
    CurCont DOUBLE PRECISION DEFAULT 0,
    LJCont DOUBLE PRECISION DEFAULT 0,
    JDMemo CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_JDGL_ObjID ON HT_JDGL (ObjID);

-- The second kind of progress entry, with the same columns.
CREATE TABLE HT_FJ_GZZB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JDDate TIMESTAMP,
    SDate TIMESTAMP,
    EDate TIMESTAMP,
    GCState CITEXT COLLATE zhci DEFAULT '',
    CurExec DOUBLE PRECISION DEFAULT 0,
    PerExec DOUBLE PRECISION DEFAULT 0,
    CurCont DOUBLE PRECISION DEFAULT 0,
    LJCont DOUBLE PRECISION DEFAULT 0,
    JDMemo CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_FJ_GZZB_ObjID ON HT_FJ_GZZB (ObjID);

-- Completion settlement rows of a contract; AuthResult "通过" once approved.
CREATE TABLE HT_XMJS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    XMName CITEXT COLLATE zhci DEFAULT '',
    AuthStatus CITEXT COLLATE zhci DEFAULT '',
    AuthMan CITEXT COLLATE zhci DEFAULT '',
    AuthDate TIMESTAMP,
    AuthResult CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_XMJS_ObjID ON HT_XMJS (ObjID);

-- Rows with two custom values of a contract.
CREATE TABLE HT_JSGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BookinDate TIMESTAMP,
    CusVal1 CITEXT COLLATE zhci DEFAULT '',
    CusVal2 CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_JSGL_ObjID ON HT_JSGL (ObjID);

-- The seven persons who sign off a contract.
CREATE TABLE HT_SCS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    EmpMan1 CITEXT COLLATE zhci DEFAULT '',
    EmpMan2 CITEXT COLLATE zhci DEFAULT '',
    EmpMan3 CITEXT COLLATE zhci DEFAULT '',
    EmpMan4 CITEXT COLLATE zhci DEFAULT '',
    EmpMan5 CITEXT COLLATE zhci DEFAULT '',
    EmpMan6 CITEXT COLLATE zhci DEFAULT '',
    EmpMan7 CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_SCS_ObjID ON HT_SCS (ObjID);

-- Dated alteration rows of a contract.
CREATE TABLE HT_CBG (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BGDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_CBG_ObjID ON HT_CBG (ObjID);

-- Filing rows of a contract.
CREATE TABLE HT_GD (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GDCode CITEXT COLLATE zhci DEFAULT '',
    GDDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_GD_ObjID ON HT_GD (ObjID);

-- Documents of a contract.
CREATE TABLE HT_ZLZW (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    ZLCode CITEXT COLLATE zhci DEFAULT '',
    ZLName CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_ZLZW_ObjID ON HT_ZLZW (ObjID);

-- Seals: "正常" while in, "借出" while lent, with the project, department, date and person of
-- the lending.
CREATE TABLE HT_YZB (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    YZState CITEXT COLLATE zhci DEFAULT '正常',
    ProjName CITEXT COLLATE zhci DEFAULT '',
    DepartMent CITEXT COLLATE zhci DEFAULT '',
    JCDate TIMESTAMP,
    LYMan CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_YZB_Code ON HT_YZB (Code);

-- Seal movements: out ("出库") or back, and their state.
CREATE TABLE HT_FJ_YZSP (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    YZCode CITEXT COLLATE zhci DEFAULT '',
    DepartMent CITEXT COLLATE zhci DEFAULT '',
    JCState CITEXT COLLATE zhci DEFAULT '',
    JCDate TIMESTAMP,
    LYMan CITEXT COLLATE zhci DEFAULT '',
    ProjName CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_HT_FJ_YZSP_ObjID ON HT_FJ_YZSP (ObjID);

-- Approval records of contracts.
CREATE TABLE OA_AUTH (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    AuthDate TIMESTAMP,
    AuthMan CITEXT COLLATE zhci DEFAULT '',
    AuthResult CITEXT COLLATE zhci DEFAULT '',
    FlowState CITEXT COLLATE zhci DEFAULT '',
    FlowCurStep CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_OA_AUTH_ObjID ON OA_AUTH (ObjID);

-- Equipment bills that go through approval, with the state of their newest approval step.
CREATE TABLE Equip_DBM (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    AuthResult CITEXT COLLATE zhci DEFAULT '',
    FlowState CITEXT COLLATE zhci DEFAULT '',
    FlowCurStep CITEXT COLLATE zhci DEFAULT '',
    FlowCurNo INTEGER DEFAULT 0,
    AuthDate TIMESTAMP,
    AuthMan CITEXT COLLATE zhci DEFAULT '',
    AuthManList CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);

-- Approval records of equipment bills, numbered by step.
CREATE TABLE EQUIP_DBAUTH (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    FlowCurNo INTEGER DEFAULT 0,
    AuthDate TIMESTAMP,
    AuthMan CITEXT COLLATE zhci DEFAULT '',
    AuthResult CITEXT COLLATE zhci DEFAULT '',
    FlowState CITEXT COLLATE zhci DEFAULT '',
    FlowCurStep CITEXT COLLATE zhci DEFAULT '',
    AuthManList CITEXT COLLATE zhci DEFAULT ''
);
CREATE INDEX ix_EQUIP_DBAUTH_ObjID ON EQUIP_DBAUTH (ObjID);

-- Fuel records of an asset.
CREATE TABLE Equip_RY (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JYDate TIMESTAMP,
    Amount DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_RY_ObjID ON Equip_RY (ObjID);

-- Service records of an asset and the next service date each sets.
CREATE TABLE Equip_BY (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BYDate TIMESTAMP,
    BYDateN TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_BY_ObjID ON Equip_BY (ObjID);

-- Lending records of an asset: out ("出库") or back.
CREATE TABLE Equip_IO (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JCDate TIMESTAMP,
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_IO_ObjID ON Equip_IO (ObjID);

-- Transfers of an asset to a new department, place, keeper, team and project.
CREATE TABLE Equip_DBGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    DBDate TIMESTAMP,
    NewDepartment CITEXT COLLATE zhci DEFAULT '',
    NewAddress CITEXT COLLATE zhci DEFAULT '',
    NewBGMan CITEXT COLLATE zhci DEFAULT '',
    NewTeam CITEXT COLLATE zhci DEFAULT '',
    NewProjName CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_DBGL_ObjID ON Equip_DBGL (ObjID);

-- Monthly days and consumption of an asset; the ratios are computed on each save.
CREATE TABLE Equip_Days (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    MonthL TIMESTAMP,
    CQDays DOUBLE PRECISION DEFAULT 0,
    ZDDays DOUBLE PRECISION DEFAULT 0,
    WXDays DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    LJYZhours DOUBLE PRECISION DEFAULT 0,
    YHED DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    PriceED DOUBLE PRECISION DEFAULT 0,
    PerCQ DOUBLE PRECISION DEFAULT 0,
    PerWH DOUBLE PRECISION DEFAULT 0,
    YHYX DOUBLE PRECISION DEFAULT 0,
    YHJC DOUBLE PRECISION DEFAULT 0,
    JCRY DOUBLE PRECISION DEFAULT 0,
    JCJE DOUBLE PRECISION DEFAULT 0,
    YZMoney DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_Days_ObjID ON Equip_Days (ObjID);

-- Cost allocation sheets; their detail rows are the Equip_FY rows with PID = the sheet.
CREATE TABLE Equip_FYM (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    TJDate TIMESTAMP,
    RYFY DOUBLE PRECISION DEFAULT 0,
    GPSF DOUBLE PRECISION DEFAULT 0,
    RGF1 DOUBLE PRECISION DEFAULT 0,
    RGF2 DOUBLE PRECISION DEFAULT 0,
    WXJJF DOUBLE PRECISION DEFAULT 0,
    WXCLF DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);

-- The equipment cost ledger: one row per repair (WXID), fuel or days record (RYID, told apart by
-- SrcTable), and the detail rows of the allocation sheets (PID).
CREATE TABLE Equip_FY (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    PID INTEGER DEFAULT 0,
    WXID INTEGER DEFAULT 0,
    RYID INTEGER DEFAULT 0,
    SrcTable VARCHAR(32) DEFAULT '',
    TJDate TIMESTAMP,
    WXF DOUBLE PRECISION DEFAULT 0,
    RANYOU DOUBLE PRECISION DEFAULT 0,
    RYFY DOUBLE PRECISION DEFAULT 0,
    GPSF DOUBLE PRECISION DEFAULT 0,
    RGF1 DOUBLE PRECISION DEFAULT 0,
    RGF2 DOUBLE PRECISION DEFAULT 0,
    WXJJF DOUBLE PRECISION DEFAULT 0,
    WXCLF DOUBLE PRECISION DEFAULT 0,
    ZJF DOUBLE PRECISION DEFAULT 0,
    FYLY CITEXT COLLATE zhci DEFAULT '',
    IOType INTEGER DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Equip_FY_ObjID ON Equip_FY (ObjID);
CREATE INDEX ix_Equip_FY_PID ON Equip_FY (PID);
CREATE INDEX ix_Equip_FY_WXID ON Equip_FY (WXID);
CREATE INDEX ix_Equip_FY_RYID ON Equip_FY (RYID);

-- Print batches: the table of the printed records and their IDs as a comma list.
CREATE TABLE Equip_LSM (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    tblName VARCHAR(64) DEFAULT '',
    ObjIDList TEXT,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);

-- Hand-overs of assets from one keeper and responsible person to another.
CREATE TABLE Equip_ZCJJ (
    ID INTEGER NOT NULL PRIMARY KEY,
    JJDate TIMESTAMP,
    OldBillMan CITEXT COLLATE zhci DEFAULT '',
    NewBillMan CITEXT COLLATE zhci DEFAULT '',
    OldBGMan CITEXT COLLATE zhci DEFAULT '',
    NewBGMan CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);

-- Asset requisitions and returns.
-- Equip_ZCIO comes with the asset movements; the roll-ups add the second date and the settled mark.
ALTER TABLE Equip_ZCIO ADD BillDate2 TIMESTAMP;
ALTER TABLE Equip_ZCIO ADD CWFlag INTEGER DEFAULT 0;

-- Asset disposals.
-- Equip_ZCCZ comes with the asset movements; the roll-ups add the second date and the settled mark.
ALTER TABLE Equip_ZCCZ ADD BillDate2 TIMESTAMP;
ALTER TABLE Equip_ZCCZ ADD CWFlag INTEGER DEFAULT 0;

-- Asset alterations.
-- Equip_ZCBG comes with the asset movements; the roll-ups add the second date and the settled mark.
ALTER TABLE Equip_ZCBG ADD BillDate2 TIMESTAMP;
ALTER TABLE Equip_ZCBG ADD CWFlag INTEGER DEFAULT 0;

-- Transfers of an employee.
CREATE TABLE RS_DDGL (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    ddDate TIMESTAMP,
    OldDepartment CITEXT COLLATE zhci DEFAULT '',
    NewDepartment CITEXT COLLATE zhci DEFAULT '',
    OldHeadShip CITEXT COLLATE zhci DEFAULT '',
    NewHeadShip CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_RS_DDGL_ObjID ON RS_DDGL (ObjID);

-- Overtime and time-off days of an employee.
CREATE TABLE RS_KQB (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    TXDate TIMESTAMP,
    JBDays DOUBLE PRECISION DEFAULT 0,
    TXDays DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_RS_KQB_ObjID ON RS_KQB (ObjID);

-- Personnel archive records and their last lending.
CREATE TABLE RS_DAB (
    ID INTEGER NOT NULL PRIMARY KEY,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    JYManL CITEXT COLLATE zhci DEFAULT '',
    JYDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);

-- Lending records of an archive record.
CREATE TABLE RS_DAIO (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    JCDate TIMESTAMP,
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_RS_DAIO_ObjID ON RS_DAIO (ObjID);

-- Contact notes of a customer.
CREATE TABLE CRM_NOTE (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    RelDate TIMESTAMP,
    RelMan CITEXT COLLATE zhci DEFAULT '',
    RelCont TEXT,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_CRM_NOTE_ObjID ON CRM_NOTE (ObjID);

-- Sales service records of a customer with the latest dates of their two kinds of follow-up.
CREATE TABLE Crm_SaleSvc (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    BYDate1 TIMESTAMP,
    BYDate2 TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_Crm_SaleSvc_ObjID ON Crm_SaleSvc (ObjID);

-- Follow-up records of the first kind of a sales service record.
CREATE TABLE CRM_SALEBY (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BYDate1 TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_CRM_SALEBY_ObjID ON CRM_SALEBY (ObjID);

-- Follow-up records of the second kind.
CREATE TABLE CRM_SALEBY2 (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BYDate2 TIMESTAMP,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_CRM_SALEBY2_ObjID ON CRM_SALEBY2 (ObjID);

-- Ratings of a supplier, one grade per criterion; an empty grade counts 0.
CREATE TABLE VEN_GRADE (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    GradeDate TIMESTAMP,
    Grade0 DOUBLE PRECISION,
    Grade1 DOUBLE PRECISION,
    Grade2 DOUBLE PRECISION,
    Grade3 DOUBLE PRECISION,
    Grade4 DOUBLE PRECISION,
    Grade5 DOUBLE PRECISION,
    Grade6 DOUBLE PRECISION,
    Grade7 DOUBLE PRECISION,
    Grade8 DOUBLE PRECISION,
    Grade9 DOUBLE PRECISION,
    Grade10 DOUBLE PRECISION,
    Grade11 DOUBLE PRECISION,
    Grade12 DOUBLE PRECISION,
    Grade13 DOUBLE PRECISION,
    Grade14 DOUBLE PRECISION,
    Grade15 DOUBLE PRECISION,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX ix_VEN_GRADE_ObjID ON VEN_GRADE (ObjID);
