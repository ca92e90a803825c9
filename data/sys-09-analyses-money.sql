-- The money, amount and price analyses of edition 14: what their reports read and the grid
-- layouts of their results (the columns the analyses fill, by key). Conventions are in
-- data/README.md. This file is never edited once landed.

-- The money-type analyses total their report's own query per partner and base money type: 210
-- the purchases per vendor, 313 the sales per customer, one row per goods line of the period.
UPDATE AnlyList SET Name = '供应商币种汇总', SqlQuery = 'select CustomerCode as CorpCode, Vender, MoneyType, BillDate, Amount*IOType as SumAmount, (SumP-SumCess)*IOType as SumHK, SumCess*IOType as SumCessP, SumP*IOType as SumPrice from v_cjkc where OrderType in (31,33,35,36)' WHERE ID = 210;
UPDATE AnlyList SET Name = '客户币种汇总', SqlQuery = 'select CustomerCode as CorpCode, Customer, MoneyType, BillDate, -Amount*IOType as SumAmount, -(SumP-SumCess)*IOType as SumHK, -SumCess*IOType as SumCessP, -SumP*IOType as SumPrice from v_cjkc where OrderType in (41,42,43,44)' WHERE ID = 313;
UPDATE GridList SET ChineseName = '供应商币种汇总' WHERE GridType = 210;
UPDATE GridList SET ChineseName = '客户币种汇总' WHERE GridType = 313;

-- The layouts below replace the first ones of these grid kinds, whose keys no analysis fills.
DELETE FROM GridDisp WHERE GridType IN (51, 52, 53, 61, 62, 63, 64, 81, 82, 83, 84, 210, 313, 505);

-- Bank and cash accounts.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (505, 1, 'AccountName', '账户', '账户', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (505, 2, 'BankAccount', '账号', '账号', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (505, 3, 'QCMoney', '期初余额', '期初余额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (505, 4, 'BQMoneyIn', '本期收入', '本期收入', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (505, 5, 'BQMoneyOut', '本期支出', '本期支出', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (505, 6, 'QMMoney', '期末余额', '期末余额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- Receivables and payables; the partner is the report's condition field.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (83, 1, 'Customer', '客户', '客户', 2400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (83, 2, 'QCMoney', '期初应收', '期初应收', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (83, 3, 'BQMoney', '本期应收', '本期应收', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (83, 4, 'BQSFMoney', '本期已收', '本期已收', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (83, 5, 'QMMoney', '期末应收', '期末应收', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (84, 1, 'Vender', '供应商', '供应商', 2400, 8, 1, '', 0, 0, '', 1, 'tpRead', 0, 0),
    (84, 2, 'QCMoney', '期初应付', '期初应付', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (84, 3, 'BQMoney', '本期应付', '本期应付', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (84, 4, 'BQSFMoney', '本期已付', '本期已付', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (84, 5, 'QMMoney', '期末应付', '期末应付', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- Ageing: the unsettled amounts by days past due.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (81, 1, 'Customer', '客户', '客户', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 2, 'Days1', '30天以内', '30天以内', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 3, 'Days2', '31-39天', '31-39天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 4, 'Days3', '40天', '40天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 5, 'Days4', '41-90天', '41-90天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 6, 'Days5', '91-180天', '91-180天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 7, 'Days6', '181-270天', '181-270天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 8, 'Days7', '271-365天', '271-365天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 9, 'Days8', '366-731天', '366-731天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (81, 10, 'Days9', '732天以上', '732天以上', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (82, 1, 'Vender', '供应商', '供应商', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 2, 'Days1', '30天以内', '30天以内', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 3, 'Days2', '31-39天', '31-39天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 4, 'Days3', '40天', '40天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 5, 'Days4', '41-90天', '41-90天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 6, 'Days5', '91-180天', '91-180天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 7, 'Days6', '181-270天', '181-270天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 8, 'Days7', '271-365天', '271-365天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 9, 'Days8', '366-731天', '366-731天', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (82, 10, 'Days9', '732天以上', '732天以上', 1150, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- In and out by money type.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (210, 1, 'CorpCode', '供应商编号', '供应商编号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 2, 'Vender', '供应商', '供应商', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 3, 'MoneyType', '币种', '币种', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 4, 'SumAmountEx', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 5, 'SumHKEx', '货款', '货款', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 6, 'SumCessPEx', '税额', '税额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (210, 7, 'SumPriceEx', '金额', '金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (313, 1, 'CorpCode', '客户编号', '客户编号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 2, 'Customer', '客户', '客户', 2400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 3, 'MoneyType', '币种', '币种', 900, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 4, 'SumAmountEx', '数量', '数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 5, 'SumHKEx', '货款', '货款', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 6, 'SumCessPEx', '税额', '税额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (313, 7, 'SumPriceEx', '金额', '金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- Purchases and sales by month of a year.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (52, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (52, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (52, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (52, 8, 'Amount1', '1月数量', '1月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 9, 'Sum1', '1月金额', '1月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 10, 'Amount2', '2月数量', '2月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 11, 'Sum2', '2月金额', '2月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 12, 'Amount3', '3月数量', '3月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 13, 'Sum3', '3月金额', '3月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 14, 'Amount4', '4月数量', '4月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 15, 'Sum4', '4月金额', '4月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 16, 'Amount5', '5月数量', '5月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 17, 'Sum5', '5月金额', '5月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 18, 'Amount6', '6月数量', '6月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 19, 'Sum6', '6月金额', '6月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 20, 'Amount7', '7月数量', '7月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 21, 'Sum7', '7月金额', '7月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 22, 'Amount8', '8月数量', '8月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 23, 'Sum8', '8月金额', '8月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 24, 'Amount9', '9月数量', '9月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 25, 'Sum9', '9月金额', '9月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 26, 'Amount10', '10月数量', '10月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 27, 'Sum10', '10月金额', '10月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 28, 'Amount11', '11月数量', '11月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 29, 'Sum11', '11月金额', '11月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 30, 'Amount12', '12月数量', '12月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 31, 'Sum12', '12月金额', '12月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 32, 'Amount', '全年数量', '全年数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (52, 33, 'TotalPrice', '全年金额', '全年金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (62, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (62, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (62, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (62, 8, 'Amount1', '1月数量', '1月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 9, 'Sum1', '1月金额', '1月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 10, 'Amount2', '2月数量', '2月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 11, 'Sum2', '2月金额', '2月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 12, 'Amount3', '3月数量', '3月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 13, 'Sum3', '3月金额', '3月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 14, 'Amount4', '4月数量', '4月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 15, 'Sum4', '4月金额', '4月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 16, 'Amount5', '5月数量', '5月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 17, 'Sum5', '5月金额', '5月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 18, 'Amount6', '6月数量', '6月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 19, 'Sum6', '6月金额', '6月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 20, 'Amount7', '7月数量', '7月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 21, 'Sum7', '7月金额', '7月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 22, 'Amount8', '8月数量', '8月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 23, 'Sum8', '8月金额', '8月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 24, 'Amount9', '9月数量', '9月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 25, 'Sum9', '9月金额', '9月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 26, 'Amount10', '10月数量', '10月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 27, 'Sum10', '10月金额', '10月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 28, 'Amount11', '11月数量', '11月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 29, 'Sum11', '11月金额', '11月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 30, 'Amount12', '12月数量', '12月数量', 1000, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 31, 'Sum12', '12月金额', '12月金额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 32, 'Amount', '全年数量', '全年数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (62, 33, 'TotalPrice', '全年金额', '全年金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- Purchase and sales prices: highest, lowest and average, with the partners at the highest and the lowest.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (51, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (51, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (51, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (51, 8, 'MaxPrice', '最高价', '最高价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 9, 'MaxVender', '最高价供应商', '最高价供应商', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 10, 'MinPrice', '最低价', '最低价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 11, 'MinVender', '最低价供应商', '最低价供应商', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (51, 12, 'AvgPrice', '平均价', '平均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (61, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (61, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (61, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (61, 8, 'MaxPrice', '最高价', '最高价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 9, 'MaxCustomer', '最高价客户', '最高价客户', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 10, 'MinPrice', '最低价', '最低价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 11, 'MinCustomer', '最低价客户', '最低价客户', 1800, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (61, 12, 'AvgPrice', '平均价', '平均价', 1100, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- A month or quarter against the one before.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (53, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (53, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (53, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (53, 8, 'PreAmount', '上期数量', '上期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 9, 'PreSumPrice', '上期金额', '上期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 10, 'SumAmount', '本期数量', '本期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 11, 'SumPrice', '本期金额', '本期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 12, 'IncAmount', '数量增长', '数量增长', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 13, 'PerAmount', '数量增长率%', '数量增长率%', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 14, 'IncSumPrice', '金额增长', '金额增长', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (53, 15, 'PerSumPrice', '金额增长率%', '金额增长率%', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (63, 1, 'CLCode', '商品编号', '商品编号', 1400, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 2, 'CLName', '商品名称', '商品名称', 2000, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 3, 'XHType', '规格型号', '规格型号', 1300, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 4, 'Unit', '单位', '单位', 700, 8, 1, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 5, 'Color', '颜色', '颜色', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (63, 6, 'SizeEx', '尺码', '尺码', 800, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (63, 7, 'PiHao', '批号', '批号', 1000, 8, 1, '', 1, 0, '', 0, 'tpRead', 0, 0),
    (63, 8, 'PreAmount', '上期数量', '上期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 9, 'PreSumPrice', '上期金额', '上期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 10, 'SumAmount', '本期数量', '本期数量', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 11, 'SumPrice', '本期金额', '本期金额', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 12, 'IncAmount', '数量增长', '数量增长', 1100, 5, 7, '#,##0.##', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 13, 'PerAmount', '数量增长率%', '数量增长率%', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 14, 'IncSumPrice', '金额增长', '金额增长', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (63, 15, 'PerSumPrice', '金额增长率%', '金额增长率%', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);

-- Sales by month of a year: twelve rows, no total.
INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC) VALUES
    (64, 1, 'Month', '月份', '月份', 700, 3, 7, '', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 2, 'SumCJPrice', '成交金额', '成交金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 3, 'SumPrice', '销售金额', '销售金额', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 4, 'SumCostPrice', '成本', '成本', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 5, 'SumCessP', '税额', '税额', 1200, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 6, 'SumGain', '毛利', '毛利', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 7, 'IncSumGain', '毛利增长', '毛利增长', 1400, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0),
    (64, 8, 'PerSumGain', '毛利增长率%', '毛利增长率%', 1300, 5, 7, '#,##0.00', 0, 0, '', 0, 'tpRead', 0, 0);
