# Sourced by ./test: a CUPS scheduler of the tests' own, for the printing tests.
#
# Makes the scheduler's configuration, spool, state and logs in a temporary folder and starts
# cupsd on them, with a socket in that folder as its only listener: no port, no browsing, nothing
# of the machine's own print system is used or changed, and none needs to run (a fresh root has
# no init system, no running scheduler and no /run/cups). It exports
#   QV_CUPS_SERVER   the scheduler's socket; the printing tests point CUPS_SERVER at it and add
#                    their queues there
# The tests' queues print through the cups-pdf back end, which only a scheduler started as root
# runs: without root or without CUPS the printing tests skip, except under CI, where this fails.
# The scheduler is stopped and its folder removed when the calling shell exits, however it exits.

qv_cups_fail() {
    echo "cupstest: $*" >&2
    if [ "${CI:-}" = "true" ]; then exit 1; fi
    return 1
}

qv_cups_stop() {
    if [ -n "${QV_CUPS_PID:-}" ]; then
        kill "$QV_CUPS_PID" 2>/dev/null || true
        wait "$QV_CUPS_PID" 2>/dev/null || true
        QV_CUPS_PID=
    fi
    if [ -n "${QV_CUPS_DIR:-}" ] && [ -d "$QV_CUPS_DIR" ]; then rm -rf "$QV_CUPS_DIR"; fi
}

qv_cups_start() {
    local cupsd=/usr/sbin/cupsd dir
    [ -x "$cupsd" ] || { qv_cups_fail "CUPS is not installed (package cups)"; return 1; }
    [ "$(id -u)" -eq 0 ] ||
        { qv_cups_fail "not root: the tests' queue prints through cups-pdf, which only a scheduler run as root starts"; return 1; }
    dir=$(mktemp -d /tmp/qv-cupstest.XXXXXX)
    QV_CUPS_DIR="$dir"
    qv_at_exit qv_cups_stop
    # The filters run as the scheduler's user lp: they pass through the folder and write in tmp.
    chmod 755 "$dir"
    mkdir -p "$dir/conf/ppd" "$dir/conf/ssl" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log"
    mkdir -m 1777 "$dir/tmp"
    cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
User lp
Group lp
SystemGroup root
CONF
    "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    QV_CUPS_PID=$!
    local tries=0
    until CUPS_SERVER="$dir/cups.sock" lpstat -r 2>/dev/null | grep -q "scheduler is running"; do
        tries=$((tries + 1))
        if ! kill -0 "$QV_CUPS_PID" 2>/dev/null || [ "$tries" -ge 150 ]; then
            cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
            qv_cups_fail "the CUPS scheduler did not start"
            return 1
        fi
        sleep 0.1
    done
    export QV_CUPS_SERVER="$dir/cups.sock"
    echo "cupstest: CUPS scheduler on $QV_CUPS_SERVER"
}

qv_cups_start || true
