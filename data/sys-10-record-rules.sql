-- Record rules: the employee record shows its retirement date ("TXDate"), which the dialog
-- derives from "Birthday" and "Sex".
-- Field IDs: 926780-926789.
INSERT INTO DBTblField (ID, ObjID, GridType, Code, Title, Field, Style, Row, Col, RowCount, ColCount, HasButton, DataType, DataFormat, IsLocked, "NotNull", CmbStyle, Name) VALUES
(926780, 2607, 2607, 'TXDate', '退休日期', 'TXDate', 2, 7, 2, 1, 1, 0, 7, 0, 0, 0, 0, '退休日期');
