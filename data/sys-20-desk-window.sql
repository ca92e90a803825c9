-- The front desk's header times are dates with their time: arrival, departure, the expected
-- departure and the time a booking is held until are date-and-time pickers (a date-only picker
-- dropped the time, and the held-until field refused every booking).
UPDATE OrderField SET DataFormat = 1
 WHERE Style = 2 AND ObjID IN (2101, 2102, 2103, 2108, 2201, 2202, 2203, 2208, 2401, 2402, 2403, 2408);
-- Their columns are wide enough to show a date with its time.
UPDATE OrderList SET ColWidth = 2400
 WHERE ID IN (2101, 2102, 2103, 2108, 2201, 2202, 2203, 2208, 2401, 2402, 2403, 2408);
