-- The key drawing of remote data on a PostgreSQL server: install once into the server's
-- database (psql -f postgresql.sql); the tests of remote data install it the same way.
--
-- sp_NewID(table) answers one row whose first field is the table's next key: six characters,
-- digits and capital letters counting up ("000001", "000002", ... "00000A", ... "ZZZZZZ"), the
-- same form the local databases draw. The counter row of the table is updated in the caller's
-- transaction, so a second client waits until the first one's transaction ends and then draws
-- the next key: two clients never get the same one. A key that the table's cid already holds
-- is passed over. The table name is looked up among the tables that exist, never spliced.

CREATE TABLE IF NOT EXISTS rt_keys (
    tablename TEXT PRIMARY KEY,
    lastkey BIGINT NOT NULL
);

CREATE OR REPLACE FUNCTION sp_NewID(ptable TEXT) RETURNS TABLE (newid CHAR(6))
LANGUAGE plpgsql AS $$
DECLARE
    tname TEXT;
    hascid BOOLEAN;
    used BOOLEAN;
    n BIGINT;
    drawn TEXT;
    symbols CONSTANT TEXT := '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
BEGIN
    SELECT c.relname INTO tname FROM pg_class c
     WHERE c.relkind IN ('r', 'p') AND lower(c.relname) = lower(btrim(ptable))
       AND pg_table_is_visible(c.oid)
     LIMIT 1;
    IF tname IS NULL THEN
        RAISE EXCEPTION 'Table "%" does not exist.', ptable USING ERRCODE = '42P01';
    END IF;
    SELECT EXISTS (SELECT 1 FROM information_schema.columns
                    WHERE table_schema = current_schema() AND table_name = tname
                      AND column_name = 'cid') INTO hascid;
    LOOP
        INSERT INTO rt_keys AS r (tablename, lastkey) VALUES (tname, 1)
            ON CONFLICT (tablename) DO UPDATE SET lastkey = r.lastkey + 1
            RETURNING r.lastkey INTO n;
        drawn := '';
        WHILE n > 0 LOOP
            drawn := substr(symbols, (n % 36)::INT + 1, 1) || drawn;
            n := n / 36;
        END LOOP;
        IF length(drawn) > 6 THEN
            RAISE EXCEPTION 'The keys of "%" are used up.', tname USING ERRCODE = '23505';
        END IF;
        drawn := lpad(drawn, 6, '0');
        EXIT WHEN NOT hascid;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I WHERE cid = $1)', tname) INTO used USING drawn;
        EXIT WHEN NOT used;
    END LOOP;
    RETURN QUERY SELECT CAST(drawn AS CHAR(6));
END
$$;
