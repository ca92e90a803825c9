-- The multi-unit columns of the goods line grids: the auxiliary unit text and the quantities and
-- prices in the first and second auxiliary unit, with the rest in the base unit. They follow the
-- last column of every goods line grid of a bill kind and start hidden; the bill window's
-- "多单位" switch shows or hides them in every grid kind at once.
-- Conventions are in data/README.md. This file is never edited once landed.

INSERT INTO GridDisp (GridType, OrderNo, Key, Name, Caption, Width, DataType, Alignment, Format, IsHidden, SqlNo, SortMode, SQLFlag, EditType, DBNotExist, FlagC)
SELECT G.GridType, (SELECT MAX(D.OrderNo) FROM GridDisp D WHERE D.GridType = G.GridType) + C.Place,
       C.Key, C.Caption, C.Caption, C.Width, C.DataType, C.Alignment, C.Format, 1, 0, '', 0, C.EditType, 0, 0
FROM GridList G
CROSS JOIN (
    SELECT 1 AS Place, 'FZUnit' AS Key, '辅助单位' AS Caption, 1200 AS Width, 8 AS DataType, 1 AS Alignment, '' AS Format, 'tpRead' AS EditType
    UNION ALL SELECT 2, 'UAmount1', '辅助数量1', 900, 5, 7, '', 'tpEdit'
    UNION ALL SELECT 3, 'UAmount2', '辅助数量2', 900, 5, 7, '', 'tpEdit'
    UNION ALL SELECT 4, 'UBAmount', '零散数量', 900, 5, 7, '', 'tpEdit'
    UNION ALL SELECT 5, 'UPrice1', '辅助单价1', 1000, 5, 7, '#,##0.00', 'tpEdit'
    UNION ALL SELECT 6, 'UPrice2', '辅助单价2', 1000, 5, 7, '#,##0.00', 'tpEdit'
) C
WHERE G.GridType IN (SELECT K.ChildGridType FROM OrderList K)
  AND (G.TblName = 'JXC_IOCKCJB' OR G.TblName = 'JXC_OrderCJB')
  AND EXISTS (SELECT 1 FROM GridDisp E WHERE E.GridType = G.GridType)
  AND NOT EXISTS (SELECT 1 FROM GridDisp F WHERE F.GridType = G.GridType AND F.Key = C.Key)
ORDER BY G.GridType, C.Place;
