-- Earlier front-desk saves recounted a stock row for every consumption line, seats and rooms
-- included, in the default warehouse even when none was set: rows with a seat's code, or with no
-- warehouse, that no stock movement stands behind. Only such rows go. A row any stock line stands
-- behind stays, and so does a row of real goods in a named warehouse: those were full recounts of
-- the stock lines and hold the right amount, so nothing needs counting again.
-- Conventions are in data/README.md. This file is never edited once landed.

-- Seats, and codes served at the desk, that are no goods of the set (a cancelled bill's lines
-- are gone, its seat's row may not be).
DELETE FROM JXC_CKCJB
WHERE (CLCode IN (SELECT X.CLCode FROM Hotel_XFMX X WHERE X.CLCode IS NOT NULL)
       OR CLCode IN (SELECT S.Code FROM Hotel S WHERE S.Code IS NOT NULL)
       OR CLCode IN (SELECT S.Code FROM CY_Table S WHERE S.Code IS NOT NULL)
       OR CLCode IN (SELECT S.Code FROM YL_Hotel S WHERE S.Code IS NOT NULL)
       OR CLCode IN (SELECT S.Code FROM YL_SP S WHERE S.Code IS NOT NULL))
  AND CLCode NOT IN (SELECT G.Code FROM Pub_CJB G WHERE G.Code IS NOT NULL)
  AND NOT EXISTS (SELECT 1 FROM JXC_IOCKCJB L WHERE L.CLCode = JXC_CKCJB.CLCode);

-- Goods served at the desk, counted in no warehouse.
DELETE FROM JXC_CKCJB
WHERE (CKName IS NULL OR CKName = '')
  AND CLCode IN (SELECT X.CLCode FROM Hotel_XFMX X WHERE X.CLCode IS NOT NULL)
  AND NOT EXISTS (SELECT 1 FROM JXC_IOCKCJB L
                  WHERE L.CLCode = JXC_CKCJB.CLCode AND (L.CKName IS NULL OR L.CKName = ''));
