-- The dining tables' and the KTV rooms' bills speak of their own seats, not of hotel stays: a
-- diner or a singer shows no identity document and a dining table is not taken for a number of
-- days, while a KTV room is taken and extended by the hour.
-- Conventions are in data/README.md. This file is never edited once landed.
DELETE FROM OrderField WHERE ID IN (220111, 220112, 220215, 220216, 220808, 220809,
    240111, 240112, 240215, 240216, 240808, 240809);
DELETE FROM OrderField WHERE ID IN (220204, 220205, 220304, 220404, 220802);
UPDATE OrderField SET Title = '预订时长(小时)', Name = '预订时长(小时)' WHERE ID = 240204;
UPDATE OrderField SET Title = '续时(小时)', Name = '续时(小时)' WHERE ID = 240404;
