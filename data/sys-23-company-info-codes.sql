-- The company information window read as a list of English words: the column of the codes the
-- print templates name (Name, Address, Tel, ...) came first under "编码". It now says what the
-- codes are for and follows the name and the value a shopkeeper fills in.
UPDATE GridDisp SET Name = '打印代码', Caption = '打印代码', OrderNo = 6
WHERE GridType = 529 AND Key = 'Code' AND Caption = '编码' AND OrderNo = 3;
