#!/usr/bin/env bash
# The private test server of ./test: two run side by side on ports of their own, each a child
# of its shell, the password on no command line, the machine's own Firebird unchanged, and
# nothing left behind.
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

# What the machine's own Firebird consists of: security database, lock and log folders.
machine_state()
{
    local path
    for path in /var/lib/firebird/3.0/system /tmp/firebird /var/log/firebird /run/firebird3.0; do
        [ -e "$path" ] || continue
        stat -c '%n %a %U %G' "$path"
        find "$path" -maxdepth 1 -mindepth 1 -printf '%p %m %u %s %T@\n' 2>/dev/null | sort
    done
}

# Runs SQL through the server as SYSDBA with the password given in the environment.
sql()
{
    local password="$1" database="$2" statement="$3"
    ISC_USER=SYSDBA ISC_PASSWORD="$password" isql-fb -q "$database" <<<"$statement" 2>&1
}

before="$(machine_state)"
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
    ps -eo args | grep -F -- "$KOVRA_TEST_SERVER_PASSWORD" | grep -v grep \
        && fail "the password shows in the process list"
    [ "$FIREBIRD_LOCK" = "$root/lock" ] || fail "FIREBIRD_LOCK is $FIREBIRD_LOCK"

    output="$(sql "$KOVRA_TEST_SERVER_PASSWORD" "" \
        "create database '$first:$work/first.fdb'; select 'served' from rdb\$database;")"
    grep -q served <<<"$output" || fail "no database through $first: $output"
    output="$(sql "wrong-$KOVRA_TEST_SERVER_PASSWORD" "$first:$work/first.fdb" "select 1 from rdb\$database;")"
    grep -q "password" <<<"$output" || fail "a wrong password was let in: $output"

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

after="$(machine_state)"
[ "$before" = "$after" ] || fail "the machine's Firebird changed: $(diff <(echo "$before") <(echo "$after"))"
[ $failures -eq 0 ] || exit 1
echo "OK"
