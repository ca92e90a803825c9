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
    got BOOLEAN;
BEGIN
    WHILE round < Rounds LOOP
        BEGIN
            IF waited > 0 THEN
                IF Shared[waited] THEN
                    PERFORM pg_advisory_xact_lock_shared(Keys[waited]);
                ELSE
                    PERFORM pg_advisory_xact_lock(Keys[waited]);
                END IF;
            END IF;
            FOR i IN 1 .. n LOOP
                IF i <> waited THEN
                    IF Shared[i] THEN
                        got := pg_try_advisory_xact_lock_shared(Keys[i]);
                    ELSE
                        got := pg_try_advisory_xact_lock(Keys[i]);
                    END IF;
                    IF NOT got THEN
                        waited := i;
                        RAISE EXCEPTION USING ERRCODE = ''VR001'';
                    END IF;
                END IF;
            END LOOP;
            RETURN n;
        EXCEPTION WHEN SQLSTATE ''VR001'' THEN
            round := round + 1;
        END;
    END LOOP;
    FOR i IN 1 .. n LOOP
        IF Shared[i] THEN
            PERFORM pg_advisory_xact_lock_shared(Keys[i]);
        ELSE
            PERFORM pg_advisory_xact_lock(Keys[i]);
        END IF;
    END LOOP;
    RETURN n;
END';
