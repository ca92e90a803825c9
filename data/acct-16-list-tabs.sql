-- The remark page of the customer, supplier and member lists keeps its text with the record.
ALTER TABLE Pub_Customer ADD Remark TEXT;
ALTER TABLE Pub_Vender ADD Remark TEXT;
ALTER TABLE Member ADD Remark TEXT;

-- Equip_BF, where a scrapped asset is kept, is made with the record rules.
