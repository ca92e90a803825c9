-- What hangs on a record of an object table: deleting a record also deletes the rows of each
-- related table (TableRel, names separated by "|") whose RelKey column holds its ID, and, when
-- RelKey2 is not empty, whose RelKey2 column holds the record type.
CREATE TABLE SysTblRelD (
    ID INTEGER NOT NULL PRIMARY KEY,
    TableName VARCHAR(100),
    RelKey VARCHAR(100),
    RelKey2 VARCHAR(100) DEFAULT '',
    TableRel TEXT
);
CREATE INDEX ix_SysTblRelD_TableName ON SysTblRelD (TableName);

INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (1, 'Member', 'ObjID', '', 'Mem_Pay|MemberFJ');
INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (2, 'EquipMent', 'ObjID', '', 'Equip_WX|Equip_JYJH|Equip_WXJH|EquipMentFJ');
INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (3, 'HTB', 'ObjID', '', 'HTBFJ');
INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (4, 'Pub_Customer', 'ObjID', '', 'Pub_CustomerFJ');
INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (5, 'Pub_Vender', 'ObjID', '', 'Pub_VenderFJ');
INSERT INTO SysTblRelD (ID, TableName, RelKey, RelKey2, TableRel) VALUES (6, 'RS_Employee', 'ObjID', '', 'RS_EmployeeFJ');
