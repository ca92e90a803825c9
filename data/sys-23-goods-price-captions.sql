-- A purchase line starts at the goods' cost price; the purchase price field starts no bill. The
-- goods record and the goods list say which is which, so that a price typed into the one a
-- shopkeeper takes for "the price I buy at" is not silently left out of every purchase bill.
-- Captions changed since in the designer are kept.
UPDATE DBTblField SET Title = '成本价(采购起价)', Name = '成本价(采购起价)'
WHERE ObjID = 90004 AND Code = 'CostPrice' AND Title = '成本价';
UPDATE DBTblField SET Title = '参考进价', Name = '参考进价'
WHERE ObjID = 90004 AND Code = 'BuyPrice' AND Title = '进价';
UPDATE GridDisp SET Name = '参考进价', Caption = '参考进价'
WHERE GridType = 4 AND Key = 'BuyPrice' AND Caption = '进价';
