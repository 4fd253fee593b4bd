# Sourced by ./test: a throwaway PostgreSQL server for the tests of remote data.
#
# Makes a cluster in a temporary folder, starts it on a free port of 127.0.0.1 only (as the
# `postgres` user when run as root), creates the database and login the tests use, and exports
#   QV_PG_HOST, QV_PG_PORT, QV_PG_DATABASE, QV_PG_USER, QV_PG_PASSWORD
#   QV_PG_DSN   the ODBC connection string without login, through the driver by name
#               (no odbc.ini needed): "DRIVER={PostgreSQL Unicode};SERVER=...;PORT=...;DATABASE=...;"
# The server is stopped and its folder removed when the calling shell exits, however it exits.
# Without PostgreSQL the tests of remote data skip, except under CI, where this fails.

qv_pg_fail() {
    echo "pgtest: $*" >&2
    if [ "${CI:-}" = "true" ]; then exit 1; fi
    return 1
}

qv_pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

qv_pg_stop() {
    if [ -n "${QV_PG_DIR:-}" ] && [ -d "$QV_PG_DIR" ]; then
        qv_pg_as_owner "$QV_PG_BIN/pg_ctl" -D "$QV_PG_DIR/cluster" -m fast -w stop >/dev/null 2>&1 || true
        rm -rf "$QV_PG_DIR"
    fi
}

qv_pg_start() {
    local bin
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -x "$bin/initdb" ] || { qv_pg_fail "PostgreSQL is not installed"; return 1; }
    QV_PG_BIN="$bin"
    QV_PG_DIR=$(mktemp -d /tmp/qv-pgtest.XXXXXX)
    qv_at_exit qv_pg_stop
    [ "$(id -u)" -eq 0 ] && chown postgres: "$QV_PG_DIR"

    local password port
    password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    printf '%s\n' "$password" >"$QV_PG_DIR/pw"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$QV_PG_DIR/pw"
    qv_pg_as_owner "$bin/initdb" -D "$QV_PG_DIR/cluster" -U qvtest --pwfile="$QV_PG_DIR/pw" \
        --auth=scram-sha-256 -E UTF8 --locale=C >"$QV_PG_DIR/initdb.log" 2>&1 ||
        { cat "$QV_PG_DIR/initdb.log" >&2; qv_pg_fail "initdb failed"; return 1; }
    rm -f "$QV_PG_DIR/pw"
    qv_pg_as_owner "$bin/pg_ctl" -D "$QV_PG_DIR/cluster" -l "$QV_PG_DIR/server.log" -w \
        -o "-p $port -c listen_addresses=127.0.0.1 -k $QV_PG_DIR" start >/dev/null ||
        { cat "$QV_PG_DIR/server.log" >&2; qv_pg_fail "the server did not start"; return 1; }
    PGPASSWORD="$password" "$bin/createdb" -h 127.0.0.1 -p "$port" -U qvtest qvtest ||
        { qv_pg_fail "createdb failed"; return 1; }

    export QV_PG_HOST=127.0.0.1 QV_PG_PORT="$port" QV_PG_DATABASE=qvtest QV_PG_USER=qvtest
    export QV_PG_PASSWORD="$password"
    export QV_PG_DSN="DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=$port;DATABASE=qvtest;"
    echo "pgtest: PostgreSQL on 127.0.0.1:$port"
}

qv_pg_start || true
