#!/usr/bin/env bash
# Starts or stops a Firebird server on 127.0.0.1 for the tests labelled "server".
#   tools/fbserver.sh start PASSWORD   sets the SYSDBA password, starts the server
#   tools/fbserver.sh stop
# Needs root (it runs the server as user firebird), as ./test does in CI.
set -euo pipefail
pidfile=/run/firebird3.0/kovra-test.pid
security=/var/lib/firebird/3.0/system/security3.fdb

case "${1:-}" in
start)
    password="${2:?password}"
    mkdir -p /run/firebird3.0 /tmp/firebird
    chown firebird:firebird /run/firebird3.0
    chgrp firebird /tmp/firebird && chmod 2777 /tmp/firebird
    echo "create or alter user sysdba password '$password';" \
        | isql-fb -q -user sysdba "$security" >/dev/null
    # Let the server and embedded connections of any user share the lock files.
    chmod -f a+rw /tmp/firebird/* || true
    start-stop-daemon --start --quiet --background --make-pidfile --pidfile "$pidfile" \
        --chuid firebird:firebird --exec /usr/sbin/firebird
    for _ in $(seq 50); do
        (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && exit 0
        sleep 0.2
    done
    echo "Firebird sunucusu başlatılamadı" >&2
    exit 1
    ;;
stop)
    [ -f "$pidfile" ] || exit 0
    start-stop-daemon --stop --quiet --pidfile "$pidfile" --retry TERM/15/KILL/5 || true
    rm -f "$pidfile"
    ;;
*)
    echo "kullanım: $0 start PAROLA | stop" >&2
    exit 2
    ;;
esac
