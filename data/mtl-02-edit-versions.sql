-- The goods library's goods keep the columns of the account set's goods, so that rows are copied
-- between the two by column name: the version of a goods and who changed it last, and when.
ALTER TABLE Pub_CJB ADD Version INTEGER DEFAULT 0;
ALTER TABLE Pub_CJB ADD EditMan CITEXT COLLATE zhci DEFAULT '';
ALTER TABLE Pub_CJB ADD EditTime TIMESTAMP;
