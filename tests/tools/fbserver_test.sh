#!/usr/bin/env bash
# The private test server of ./test: two run side by side on ports of their own, each a child
# of its shell, the password on no command line, none of the machine's own Firebird files in
# use, and nothing left behind.
set -uo pipefail
source "$KOVRA_SOURCE_DIR/tools/fbserver.sh"

if ! command -v isql-fb >/dev/null || [ ! -x /usr/sbin/firebird ]; then
    echo "SKIP: no Firebird server installed"
    exit 77
fi

failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Files of the machine's own Firebird that the server has open or mapped: its security
# database, lock files, log. (Other programs on the machine may use them meanwhile, so the
# server's own view is checked rather than the files.)
machine_files_used()
{
    local pid="$1"
    {
        cat "/proc/$pid/maps"
        find "/proc/$pid/fd" -mindepth 1 -printf '%l\n'
    } 2>/dev/null | grep -oE '(/tmp/firebird|/var/lib/firebird|/var/log/firebird|/run/firebird)[^ ]*' \
        | sort -u
}

# Runs SQL through the server as SYSDBA with the password given in the environment.
sql()
{
    local password="$1" database="$2" statement="$3"
    ISC_USER=SYSDBA ISC_PASSWORD="$password" isql-fb -q "$database" <<<"$statement" 2>&1
}

work="$(mktemp -d)"
chmod 777 "$work"
trap 'rm -rf "$work"' EXIT

# The second server runs in a shell of its own while the first one is up.
(
    kovra_test_server_start || exit 1
    echo "$KOVRA_TEST_SERVER $KOVRA_TEST_SERVER_ROOT" >"$work/second"
    while [ ! -e "$work/done" ]; do sleep 0.1; done
    kovra_test_server_stop
) &
second_shell=$!

if ! kovra_test_server_start; then
    fail "the server did not start"
else
    first="$KOVRA_TEST_SERVER"
    root="$KOVRA_TEST_SERVER_ROOT"
    port="${first#127.0.0.1/}"
    [ "$port" != 3050 ] || fail "the server took port 3050"
    [ "$(ps -o ppid= -p "$KOVRA_TEST_SERVER_PID" | tr -d ' ')" = "$$" ] \
        || fail "the server is not a child of the shell that started it"
    [[ "$(ps -eo args)" == *"$KOVRA_TEST_SERVER_PASSWORD"* ]] \
        && fail "the password shows in the process list"
    [ "$FIREBIRD_LOCK" = "$root/lock" ] || fail "FIREBIRD_LOCK is $FIREBIRD_LOCK"

    output="$(sql "$KOVRA_TEST_SERVER_PASSWORD" "" \
        "create database '$first:$work/first.fdb'; select 'served' from rdb\$database;")"
    grep -q served <<<"$output" || fail "no database through $first: $output"
    output="$(sql "wrong-$KOVRA_TEST_SERVER_PASSWORD" "$first:$work/first.fdb" "select 1 from rdb\$database;")"
    grep -q "password" <<<"$output" || fail "a wrong password was let in: $output"

    used="$(machine_files_used "$KOVRA_TEST_SERVER_PID")"
    [ -z "$used" ] || fail "the server uses the machine's Firebird files: $used"
    [ -n "$(find "$root/lock" -mindepth 1)" ] || fail "no lock files in $root/lock"

    for _ in $(seq 100); do [ -s "$work/second" ] && break; sleep 0.1; done
    read -r second second_root <"$work/second" || fail "the second server did not start"
    if [ -n "${second:-}" ]; then
        [ "$second" != "$first" ] || fail "both servers on $first"
        output="$(sql "$KOVRA_TEST_SERVER_PASSWORD" "" \
            "create database '$second:$work/second.fdb'; select 'served' from rdb\$database;")"
        grep -q "password" <<<"$output" \
            || fail "the second server knows the first one's password: $output"
    fi
    touch "$work/done"
    wait "$second_shell" || fail "the second server's shell failed"

    pid="$KOVRA_TEST_SERVER_PID"
    kovra_test_server_stop
    kill -0 "$pid" 2>/dev/null && fail "the server still runs after stop"
    [ -e "$root" ] && fail "$root is left behind"
    [ -n "${second_root:-}" ] && [ -e "$second_root" ] && fail "$second_root is left behind"
fi
touch "$work/done"
wait

[ $failures -eq 0 ] || exit 1
echo "OK"
