-- Dictionary entries carry discount rates: Agio for an entry of a discount-type list, YHAgio for a
-- member-grade entry. A rate of 1 is no discount, so entries made before these columns existed
-- keep their bills at full price.
ALTER TABLE Pub_TypeDetail ADD COLUMN Agio DOUBLE PRECISION DEFAULT 1;
ALTER TABLE Pub_TypeDetail ADD COLUMN YHAgio DOUBLE PRECISION DEFAULT 1;
