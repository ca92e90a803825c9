-- The goods and record views that list every column of their table are made again, so that a
-- server database lists the version columns in them too: a window shows a row through the view
-- and a later change of that row starts from the version it showed.
DROP VIEW IF EXISTS v_Pub_CJB;
CREATE VIEW v_Pub_CJB AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.*
FROM Pub_CJB AS M LEFT JOIN Pub_CJGroup AS G ON G.ID = M.GroupID;

DROP VIEW IF EXISTS v_PubCJB;
CREATE VIEW v_PubCJB AS
SELECT M.*, G.Name AS GroupName
FROM Pub_CJB AS M LEFT JOIN Pub_CJGroup AS G ON G.ID = M.GroupID;

DROP VIEW IF EXISTS v_Pub_Customer;
CREATE VIEW v_Pub_Customer AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM Pub_Customer M LEFT JOIN Pub_CusGroup G ON G.ID = M.GroupID;

DROP VIEW IF EXISTS v_Member;
CREATE VIEW v_Member AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM Member M LEFT JOIN Mem_Group G ON G.ID = M.GroupID;

DROP VIEW IF EXISTS v_RS_Employee;
CREATE VIEW v_RS_Employee AS
SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM RS_Employee M LEFT JOIN RS_EmpGroup G ON G.ID = M.GroupID;
