-- The equipment and contract reports: what their sources still lacked, the views they read and
-- the templates of their work tables, and the report rights of the rental and equipment
-- editions' administrator. Conventions are in data/README.md. This file is never edited once
-- landed.

-- The daily asset rows count operating hours by DateN and income by MonthN.
ALTER TABLE Equip_Days ADD DateN TIMESTAMP;
ALTER TABLE Equip_Days ADD MonthN TIMESTAMP;

-- What a registration of an asset shows besides the asset: its supplier, unit and funding
-- subject on the asset, a summary on the registration.
ALTER TABLE EquipMent ADD Vender CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD Unit CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD SJSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD SumMary CITEXT COLLATE zhci DEFAULT '';

-- Approved registrations of stock materials and other assets with their asset: "入库" adds to
-- the stock (Amount1, SumP1), "出库" and "直接领用" take from it (Amount2, SumP2).
CREATE VIEW v_Equip_ZCIOEx AS
SELECT Z.ID, Z.ObjID, Z.BillCode, E.Vender, E.EmpMan, E.BuyDate, Z.DepartMent, Z.UseDepartMent, Z.SumMary, Z.BillDate,
    E.SJSubject, Z.LBSubject, Z.EquipType, Z.LYType, Z.ZCIOType, E.Code, E.Name, E.BarCode, E.XHType, E.BGMan, E.Unit,
    Z.Price, Z.AmountEx * Z.Price AS SumP, Z.AccountType, E.GroupID, Z.AmountEx,
    CASE WHEN Z.ZCIOType = '入库' THEN Z.AmountEx ELSE 0 END AS Amount1,
    CASE WHEN Z.ZCIOType = '入库' THEN Z.AmountEx * Z.Price ELSE 0 END AS SumP1,
    CASE WHEN Z.ZCIOType IN ('出库', '直接领用') THEN Z.AmountEx ELSE 0 END AS Amount2,
    CASE WHEN Z.ZCIOType IN ('出库', '直接领用') THEN Z.AmountEx * Z.Price ELSE 0 END AS SumP2,
    Z.AuthStatus
FROM Equip_ZCIO AS Z INNER JOIN EquipMent AS E ON E.ID = Z.ObjID;

-- The operations on fixed assets: their registrations as above and their disposals ("处置"),
-- which take the disposed quantity and value from the stock.
CREATE VIEW v_Equip_ZCOper AS
SELECT ID, ObjID, BillCode, Vender, EmpMan, BuyDate, DepartMent, UseDepartMent, SumMary, BillDate, SJSubject, LBSubject,
    EquipType, LYType, ZCIOType, Code, Name, BarCode, XHType, BGMan, Unit, Price, SumP, AccountType, GroupID, AmountEx,
    Amount1, SumP1, Amount2, SumP2, AuthStatus
FROM v_Equip_ZCIOEx
UNION ALL
SELECT C.ID, C.ObjID, C.BillCode, E.Vender, E.EmpMan, E.BuyDate, C.DepartMent, C.UseDepartMent, '', C.BillDate,
    E.SJSubject, C.LBSubject, E.EquipType, C.LYType, '处置', E.Code, E.Name, E.BarCode, E.XHType, E.BGMan, E.Unit,
    E.Price, C.SumP, C.AccountType, E.GroupID, C.AmountEx, 0, 0, C.AmountEx, C.SumP, C.AuthStatus
FROM Equip_ZCCZ AS C INNER JOIN EquipMent AS E ON E.ID = C.ObjID;

-- Contracts name their other party; a plan entry of a contract is due on YSDate; a project keeps
-- its building and heated areas, planned (GCJZMJ, GCJRMJ) and started (GCKGJZMJ, GCKGJRMJ).
ALTER TABLE HTB ADD Vender CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE HT_SFJH ADD YSDate TIMESTAMP;
ALTER TABLE HT_XMB ADD GCJZMJ DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HT_XMB ADD GCJRMJ DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HT_XMB ADD GCKGJZMJ DOUBLE PRECISION DEFAULT 0;
ALTER TABLE HT_XMB ADD GCKGJRMJ DOUBLE PRECISION DEFAULT 0;

-- The planned and the actual receipts and payments with the columns of their contract, so the
-- report conditions on a contract apply to them as they stand.
CREATE VIEW v_HT_SFJH AS
SELECT J.ID, J.ObjID, J.SFKName, J.YSDate, J.YSMoney, J.YiShouMoney, J.WSFMoney, H.Code, H.Name, H.GroupID, H.XMID,
    H.XMName, H.GCType, H.GCLBCode, H.GCLB, H.Vender, H.HTSFType
FROM HT_SFJH AS J INNER JOIN HTB AS H ON H.ID = J.ObjID;
CREATE VIEW v_HTSFB AS
SELECT S.ID, S.ObjID, S.SFKName, S.SSDate, S.SSMoney, H.Code, H.Name, H.GroupID, H.XMID, H.XMName, H.GCType,
    H.GCLBCode, H.GCLB, H.Vender, H.HTSFType
FROM HT_SFB AS S INNER JOIN HTB AS H ON H.ID = S.ObjID;

-- A work table is never written itself: each run makes the signed-in user's own copy (the
-- template's name, the user's number with three digits and a suffix), with these columns and
-- defaults.

-- The equipment statistics: operating hours, income and costs per asset of one run.
CREATE TABLE Anly_SBFYTJ (
    ID AUTOID,
    ObjID INTEGER DEFAULT 0,
    LJYZHours DOUBLE PRECISION DEFAULT 0,
    InMoney DOUBLE PRECISION DEFAULT 0,
    OutMoney DOUBLE PRECISION DEFAULT 0
);

-- The in/out registrations of a period, one line each, with the running balance after the line
-- (Amount3, SumP3); NameX is name and model, MemoF purchase date, keeper and supplier.
CREATE TABLE Anly_EquipIO (
    ID AUTOID,
    NameX CITEXT COLLATE zhci DEFAULT '',
    Vender CITEXT COLLATE zhci DEFAULT '',
    EmpMan CITEXT COLLATE zhci DEFAULT '',
    BuyDate TIMESTAMP,
    DepartMent CITEXT COLLATE zhci DEFAULT '',
    UseDepartMent CITEXT COLLATE zhci DEFAULT '',
    SumMary CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    SJSubject CITEXT COLLATE zhci DEFAULT '',
    LBSubject CITEXT COLLATE zhci DEFAULT '',
    EquipType CITEXT COLLATE zhci DEFAULT '',
    LYType CITEXT COLLATE zhci DEFAULT '',
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    Code CITEXT COLLATE zhci DEFAULT '',
    Name CITEXT COLLATE zhci DEFAULT '',
    BarCode CITEXT COLLATE zhci DEFAULT '',
    XHType CITEXT COLLATE zhci DEFAULT '',
    BGMan CITEXT COLLATE zhci DEFAULT '',
    Unit CITEXT COLLATE zhci DEFAULT '',
    Price DOUBLE PRECISION DEFAULT 0,
    SumP DOUBLE PRECISION DEFAULT 0,
    AccountType CITEXT COLLATE zhci DEFAULT '',
    GroupID INTEGER DEFAULT 0,
    AmountEx DOUBLE PRECISION DEFAULT 0,
    Amount1 DOUBLE PRECISION DEFAULT 0,
    SumP1 DOUBLE PRECISION DEFAULT 0,
    Amount2 DOUBLE PRECISION DEFAULT 0,
    SumP2 DOUBLE PRECISION DEFAULT 0,
    MemoF CITEXT COLLATE zhci,
    Amount3 DOUBLE PRECISION DEFAULT 0,
    SumP3 DOUBLE PRECISION DEFAULT 0
);

-- The receipt and payment plan of contracts by month: one row per contract (ObjID) or per group
-- of contracts (NameX, the group's values run together). YSFM1..YSFM12 the plan of the period's
-- months, YSFD1..YSFD3 of the ten-day parts of its first month, CurSFKMoney and CurQDMoney what
-- was received or paid and signed in that month; the project's areas, the prices per started
-- area (DFPrice, KSPrice) and per engineering category (Price1..Price12).
CREATE TABLE HT_SFJHEx (
    ID AUTOID,
    NameX CITEXT COLLATE zhci DEFAULT '',
    ObjID INTEGER DEFAULT 0,
    XMName CITEXT COLLATE zhci DEFAULT '',
    GCLBCode CITEXT COLLATE zhci DEFAULT '',
    GCLB CITEXT COLLATE zhci DEFAULT '',
    Vender CITEXT COLLATE zhci DEFAULT '',
    TotalPrice DOUBLE PRECISION DEFAULT 0,
    AuthMoney DOUBLE PRECISION DEFAULT 0,
    AuthDiffMoney DOUBLE PRECISION DEFAULT 0,
    SumWSFMoney DOUBLE PRECISION DEFAULT 0,
    SumYSFMoney DOUBLE PRECISION DEFAULT 0,
    SumCont DOUBLE PRECISION DEFAULT 0,
    BZRate DOUBLE PRECISION DEFAULT 0,
    YSFM1 DOUBLE PRECISION DEFAULT 0,
    YSFM2 DOUBLE PRECISION DEFAULT 0,
    YSFM3 DOUBLE PRECISION DEFAULT 0,
    YSFM4 DOUBLE PRECISION DEFAULT 0,
    YSFM5 DOUBLE PRECISION DEFAULT 0,
    YSFM6 DOUBLE PRECISION DEFAULT 0,
    YSFM7 DOUBLE PRECISION DEFAULT 0,
    YSFM8 DOUBLE PRECISION DEFAULT 0,
    YSFM9 DOUBLE PRECISION DEFAULT 0,
    YSFM10 DOUBLE PRECISION DEFAULT 0,
    YSFM11 DOUBLE PRECISION DEFAULT 0,
    YSFM12 DOUBLE PRECISION DEFAULT 0,
    SumYSFM DOUBLE PRECISION DEFAULT 0,
    SumWSFMJ DOUBLE PRECISION DEFAULT 0,
    YSFD1 DOUBLE PRECISION DEFAULT 0,
    YSFD2 DOUBLE PRECISION DEFAULT 0,
    YSFD3 DOUBLE PRECISION DEFAULT 0,
    CurSFKMoney DOUBLE PRECISION DEFAULT 0,
    CurQDMoney DOUBLE PRECISION DEFAULT 0,
    SumJDWSF DOUBLE PRECISION DEFAULT 0,
    SumGD1 DOUBLE PRECISION DEFAULT 0,
    SumGD2 DOUBLE PRECISION DEFAULT 0,
    SumGD3 DOUBLE PRECISION DEFAULT 0,
    SumGD4 DOUBLE PRECISION DEFAULT 0,
    SumGD5 DOUBLE PRECISION DEFAULT 0,
    GCJZMJ DOUBLE PRECISION DEFAULT 0,
    GCJRMJ DOUBLE PRECISION DEFAULT 0,
    GCKGJZMJ DOUBLE PRECISION DEFAULT 0,
    GCKGJRMJ DOUBLE PRECISION DEFAULT 0,
    DFPrice DOUBLE PRECISION DEFAULT 0,
    KSDBL DOUBLE PRECISION DEFAULT 0,
    KSPrice DOUBLE PRECISION DEFAULT 0,
    Price1 DOUBLE PRECISION DEFAULT 0,
    Price2 DOUBLE PRECISION DEFAULT 0,
    Price3 DOUBLE PRECISION DEFAULT 0,
    Price4 DOUBLE PRECISION DEFAULT 0,
    Price5 DOUBLE PRECISION DEFAULT 0,
    Price6 DOUBLE PRECISION DEFAULT 0,
    Price7 DOUBLE PRECISION DEFAULT 0,
    Price8 DOUBLE PRECISION DEFAULT 0,
    Price9 DOUBLE PRECISION DEFAULT 0,
    Price10 DOUBLE PRECISION DEFAULT 0,
    Price11 DOUBLE PRECISION DEFAULT 0,
    Price12 DOUBLE PRECISION DEFAULT 0,
    OrderNO INTEGER DEFAULT 0
);

-- The administrator of the rental and equipment editions runs these reports.
UPDATE Sys_Permission SET PermString = PermString || '6120|4139|38|6032|6036|6065|6122|5117|6097|4140|4141|4142|4143|4144|4145|4146|'
WHERE UserID = 1 AND RoleID IN (100089, 100095);
