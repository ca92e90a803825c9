-- Equipment: the rent of lent assets and the detail rows generated per unit of an asset.
-- Conventions are in data/README.md. This file is never edited once landed.

-- The warehouse an asset is kept in.
ALTER TABLE EquipMent ADD CKName CITEXT COLLATE zhci DEFAULT '';

-- The rent an asset costs per day while it is lent out.
ALTER TABLE EquipMent ADD DayRent DOUBLE PRECISION DEFAULT 0;
CREATE VIEW v_EquipMent AS SELECT ID, Code, Name, UseState, DayRent FROM EquipMent;

-- The rent a lending has accrued up to the day the rent job last ran.
ALTER TABLE Equip_IO ADD SumRent DOUBLE PRECISION DEFAULT 0;

-- A detail row is one unit: its bar code is the asset's code and the unit's number.
ALTER TABLE Equip_MX ADD BarCode CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_MX ADD Amount DOUBLE PRECISION DEFAULT 0;

-- Print batches. The rows printed together on one requisition or asset-reduction form share a
-- batch (Equip_LSM); its number (CWCode, the text of its ID) is written into CWCode of each row,
-- so a row with a number counts as printed. The batch keeps the values its rows share and its
-- totals, the value split by asset source (上级调拨 1, 本级自筹 2) and source type (供应部队 x1,
-- others x2).
ALTER TABLE Equip_LSM ADD CWCode CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD DBID INTEGER DEFAULT 0;
ALTER TABLE Equip_LSM ADD OrderCaption CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD DepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD UseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD OldDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD OldUseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_LSM ADD TotalAmount DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice1 DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice2 DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice11 DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice12 DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice21 DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_LSM ADD TotalPrice22 DOUBLE PRECISION DEFAULT 0;

-- The values a batch groups by, on the assets and on each kind of asset row.
ALTER TABLE EquipMent ADD EquipType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE EquipMent ADD CWCode CITEXT COLLATE zhci DEFAULT '';

ALTER TABLE Equip_ZCIO ADD EquipType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD DepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD UseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCIO ADD Price DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_ZCIO ADD AuthStatus CITEXT COLLATE zhci DEFAULT '';

ALTER TABLE Equip_ZCCZ ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD DepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD UseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD SumP DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_ZCCZ ADD BJMoney DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_ZCCZ ADD CWCode CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCCZ ADD AuthStatus CITEXT COLLATE zhci DEFAULT '';

ALTER TABLE Equip_ZCBG ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD OldDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD OldUseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD DepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD UseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_ZCBG ADD SumP DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_ZCBG ADD CWCode CITEXT COLLATE zhci DEFAULT '';

ALTER TABLE Equip_FS ADD Code CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD EquipAddType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD LYType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD DepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD UseDepartMent CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD AccountType CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD LBSubject CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Equip_FS ADD Price DOUBLE PRECISION DEFAULT 0;
ALTER TABLE Equip_FS ADD CWCode CITEXT COLLATE zhci DEFAULT '';

-- The views a batch reads its totals and its print rows from.
DROP VIEW v_Equip_ZCIO;
CREATE VIEW v_Equip_ZCIO AS SELECT ID, ObjID, BillCode, ZCIOType, CWCode, ProjName, AmountEx, BillMan, BillDate, EquipType,
    EquipAddType, LYType, DepartMent, UseDepartMent, AccountType, LBSubject, Price, AuthStatus FROM Equip_ZCIO;
DROP VIEW v_Equip_ZCBG;
CREATE VIEW v_Equip_ZCBG AS SELECT ID, ObjID, BillCode, AmountEx, BillMan, BillDate, EquipAddType, LYType, OldDepartMent,
    OldUseDepartMent, DepartMent, UseDepartMent, AccountType, LBSubject, SumP, CWCode FROM Equip_ZCBG;
DROP VIEW v_Equip_ZCCZ;
CREATE VIEW v_Equip_ZCCZ AS SELECT ID, ObjID, BillCode, AmountEx, BillMan, BillDate, EquipAddType, LYType, DepartMent,
    UseDepartMent, AccountType, LBSubject, SumP, BJMoney, CWCode, AuthStatus FROM Equip_ZCCZ;
CREATE VIEW v_EquipMentEx AS SELECT ID, Code, Name, XHType, CWCode, EquipType, EquipAddType, LYType, DepartMent, UseDepartMent,
    AccountType, LBSubject, AmountDJ, Price, SumP, GroupID, AuthStatus, UseState FROM EquipMent;
