-- The report window: the master row of printed reports and the administrator's report rights.
-- Conventions are in data/README.md. This file is never edited once landed.

-- The columns of the one-row master data set that a printed report reads (period, user and
-- totals). The report window builds that row in memory; the table itself stays empty.
CREATE TABLE Anly_SqlContent (
    ID INTEGER NOT NULL PRIMARY KEY,
    BeginDate TIMESTAMP,
    EndDate TIMESTAMP,
    BillMan CITEXT COLLATE zhci,
    TotalAmount DOUBLE PRECISION DEFAULT 0,
    TotalPrice DOUBLE PRECISION DEFAULT 0
);

-- The administrator may run every report and group of edition 14's report tree.
UPDATE Sys_Permission SET PermString = '|1|2|3|5|51|52|53|61|62|63|64|65|71|72|73|74|75|76|81|82|83|84|107|108|109|202|210|310|313|405|413|415|505|9400|9401|9402|9403|9404|9405|9406|9407|'
WHERE UserID = 1 AND RoleID = 100014;
