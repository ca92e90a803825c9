-- A change may send the claim of a row's version together with the writes that follow it, in one
-- round trip, without waiting to hear whether the claim went through. Such a claim raises the
-- version in a data-changing WITH and hands the number of rows it raised to JXC_VersionClaimed,
-- which fails the statement unless that is one (another workstation changed the row first, or
-- removed it): nothing sent after it runs, and the transaction rolls back. The failure's
-- SQLSTATE, VR002, tells it from any other.
CREATE OR REPLACE FUNCTION JXC_VersionClaimed(Claimed BIGINT) RETURNS INTEGER LANGUAGE plpgsql AS '
BEGIN
    IF Claimed IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION ''the version claimed was no longer current'' USING ERRCODE = ''VR002'';
    END IF;
    RETURN 1;
END';
