-- A posting takes the locks of its goods, stock rows and partners in one call. Taken one after
-- the other, a posting that had to wait for its fifth goods held the first four meanwhile, and
-- every posting that wanted one of those waited behind it, though their owner did nothing. Here a
-- posting that finds one of its locks taken lets go of all it took, waits for that one alone and
-- tries again, so a waiting posting holds none of the locks it asks for. After Rounds such waits
-- it queues for them one after the other in the order given, as before, so a bill of many goods
-- among many small ones still gets its turn. Nothing but the locks is read or written. Keys holds
-- the lock keys, Shared whether each one is taken in share mode.
CREATE OR REPLACE FUNCTION JXC_PostingLocks(Keys BIGINT[], Shared BOOLEAN[], Rounds INTEGER) RETURNS INTEGER LANGUAGE plpgsql AS '
DECLARE
    n INTEGER := COALESCE(array_length(Keys, 1), 0);
    waited INTEGER := 0;
    round INTEGER := 0;
BEGIN
    WHILE round <= Rounds LOOP
        BEGIN
            IF waited > 0 THEN
                PERFORM CASE WHEN Shared[waited] THEN CAST(pg_advisory_xact_lock_shared(Keys[waited]) AS TEXT)
                             ELSE CAST(pg_advisory_xact_lock(Keys[waited]) AS TEXT) END;
            END IF;
            FOR i IN 1 .. n LOOP
                IF i <> waited AND NOT (CASE WHEN Shared[i] THEN pg_try_advisory_xact_lock_shared(Keys[i])
                                             ELSE pg_try_advisory_xact_lock(Keys[i]) END) THEN
                    waited := i;
                    RAISE EXCEPTION USING ERRCODE = ''VR001'';
                END IF;
            END LOOP;
            RETURN n;
        EXCEPTION WHEN SQLSTATE ''VR001'' THEN
            round := round + 1;
        END;
    END LOOP;
    PERFORM count(CASE WHEN s THEN CAST(pg_advisory_xact_lock_shared(k) AS TEXT) ELSE CAST(pg_advisory_xact_lock(k) AS TEXT) END)
        FROM unnest(Keys, Shared) AS t(k, s);
    RETURN n;
END';
