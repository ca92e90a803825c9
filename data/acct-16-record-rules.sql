-- Record rules: an employee's retirement date, derived from the birthday and sex while the
-- record is typed.
ALTER TABLE RS_Employee ADD TXDate TIMESTAMP;
