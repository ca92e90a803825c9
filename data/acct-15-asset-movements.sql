-- Movements of fixed assets that the asset quantities are summed from: taking in, issuing and
-- direct use (Equip_ZCIO, with the stock place CWCode once the movement is real), changes
-- (Equip_ZCBG), disposals (Equip_ZCCZ) and the quantities turned into asset records (Equip_FS);
-- each row points at its asset through ObjID. The views are what the sums read, and
-- v_Equip_IODOut lists the assets issued out to a project.

CREATE TABLE IF NOT EXISTS Equip_ZCIO (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    ZCIOType CITEXT COLLATE zhci DEFAULT '',
    CWCode CITEXT COLLATE zhci DEFAULT '',
    ProjName CITEXT COLLATE zhci DEFAULT '',
    AmountEx DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_Equip_ZCIO_ObjID ON Equip_ZCIO (ObjID);

CREATE TABLE IF NOT EXISTS Equip_ZCBG (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    AmountEx DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_Equip_ZCBG_ObjID ON Equip_ZCBG (ObjID);

CREATE TABLE IF NOT EXISTS Equip_ZCCZ (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    AmountEx DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_Equip_ZCCZ_ObjID ON Equip_ZCCZ (ObjID);

CREATE TABLE IF NOT EXISTS Equip_FS (
    ID INTEGER NOT NULL PRIMARY KEY,
    ObjID INTEGER DEFAULT 0,
    BillCode CITEXT COLLATE zhci DEFAULT '',
    AmountEx DOUBLE PRECISION DEFAULT 0,
    BillMan CITEXT COLLATE zhci DEFAULT '',
    BillDate TIMESTAMP,
    Remark TEXT
);
CREATE INDEX IF NOT EXISTS ix_Equip_FS_ObjID ON Equip_FS (ObjID);

CREATE VIEW v_Equip_ZCIO AS SELECT ID, ObjID, BillCode, ZCIOType, CWCode, ProjName, AmountEx, BillMan, BillDate FROM Equip_ZCIO;
CREATE VIEW v_Equip_ZCBG AS SELECT ID, ObjID, BillCode, AmountEx, BillMan, BillDate FROM Equip_ZCBG;
CREATE VIEW v_Equip_ZCCZ AS SELECT ID, ObjID, BillCode, AmountEx, BillMan, BillDate FROM Equip_ZCCZ;
CREATE VIEW v_Equip_IODOut AS SELECT ID, ObjID, ProjName, AmountEx FROM Equip_ZCIO WHERE ZCIOType = '出库';
