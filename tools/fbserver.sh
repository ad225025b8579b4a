# A private Firebird server for the tests labelled "server", sourced by ./test:
#
#   source tools/fbserver.sh
#   kovra_test_server_start || echo "no server"   # exports KOVRA_TEST_SERVER(_PASSWORD)
#   trap kovra_test_server_stop EXIT
#
# The server runs as a child of the calling shell, as the calling user, with a root folder of its
# own (firebird.conf, security database, lock folder, log) in a temporary folder, on 127.0.0.1 at
# a free port. Nothing of the machine's own Firebird changes: its security database, its lock
# folder /tmp/firebird and port 3050 stay as they are, so several runs can share one machine,
# next to a production server too. SYSDBA's password is random and is
# passed through standard input and the environment only, never on a command line.
# shellcheck shell=bash

KOVRA_TEST_SERVER_ROOT=""
KOVRA_TEST_SERVER_PID=""

# The folder of the packaged server: plugins, character sets, messages.
kovra_firebird_home()
{
    local home
    for home in /usr/lib/*/firebird/3.0 /usr/lib/firebird/3.0 /opt/firebird; do
        [ -f "$home/plugins/libEngine12.so" ] && { echo "$home"; return 0; }
    done
    return 1
}

# A port nobody listens on, outside the range the kernel hands out for outgoing connections.
kovra_free_port()
{
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 12000))
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return 0; }
    done
    return 1
}

# kovra_test_server_start: makes the private root, its security database with a random SYSDBA
# password and starts the server; exports KOVRA_TEST_SERVER=127.0.0.1/PORT,
# KOVRA_TEST_SERVER_PASSWORD and FIREBIRD_LOCK (the tests' embedded connections share the
# server's lock folder). Returns non-zero, with the reason on stderr, when no server runs.
kovra_test_server_start()
{
    local home root password port
    home="$(kovra_firebird_home)" || { echo "Firebird sunucusu kurulu değil" >&2; return 1; }
    [ -x /usr/sbin/firebird ] || { echo "/usr/sbin/firebird bulunamadı" >&2; return 1; }
    root="$(mktemp -d "${TMPDIR:-/tmp}/kovra-fbserver.XXXXXX")"
    KOVRA_TEST_SERVER_ROOT="$root"
    mkdir "$root/lock" "$root/log"
    local entry
    for entry in "$home"/*; do
        case "$(basename "$entry")" in
        firebird.conf | databases.conf) ;;
        *) ln -s "$entry" "$root/" ;;
        esac
    done
    echo "security.db = $root/security3.fdb" >"$root/databases.conf"
    export FIREBIRD_LOCK="$root/lock"

    password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
    for _ in 1 2 3 4 5; do
        port="$(kovra_free_port)" || break
        cat >"$root/firebird.conf" <<EOF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
UdfAccess = None
EOF
        if [ ! -f "$root/security3.fdb" ]; then
            # Embedded, on the private root only: the new file becomes the server's user list.
            echo "create database '$root/security3.fdb';" \
                | FIREBIRD="$root" isql-fb -q >"$root/log/setup.txt" 2>&1 || break
            echo "create user sysdba password '$password';" \
                | FIREBIRD="$root" isql-fb -q -user sysdba "$root/security3.fdb" \
                    >>"$root/log/setup.txt" 2>&1 || break
        fi
        kovra_run_private_server "$root" &
        KOVRA_TEST_SERVER_PID=$!
        for _ in $(seq 100); do
            if ! kill -0 "$KOVRA_TEST_SERVER_PID" 2>/dev/null; then
                break # another program took the port meanwhile: try the next one
            fi
            if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
                export KOVRA_TEST_SERVER="127.0.0.1/$port"
                export KOVRA_TEST_SERVER_PASSWORD="$password"
                return 0
            fi
            sleep 0.1
        done
        kovra_test_server_halt
    done
    echo "Firebird sunucusu başlatılamadı; günlük: $(cat "$root"/log/* 2>/dev/null | tail -5)" >&2
    return 1
}

# The server itself, in a session of its own (only a session leader leaves its wait for clients
# at once on SIGTERM). As root it runs in a mount namespace of its own where its log folder is the
# private one, since Debian's server always writes to /var/log/firebird (where the namespace cannot
# be made, the server still runs and writes a line there at most on start).
kovra_run_private_server()
{
    local root="$1"
    cd "$root" || exit 1
    export FIREBIRD="$root"
    local namespace=()
    if [ "$(id -u)" -eq 0 ] && [ -d /var/log/firebird ] \
        && unshare --mount --propagation private true 2>/dev/null; then
        namespace=(unshare --mount --propagation private --)
    fi
    exec "${namespace[@]}" setsid sh -c \
        '[ -z "$2" ] || mount --bind "$1/log" /var/log/firebird 2>/dev/null; exec /usr/sbin/firebird' \
        sh "$root" "${namespace[*]}" </dev/null >>"$root/log/server.txt" 2>&1
}

kovra_test_server_halt()
{
    local pid="$KOVRA_TEST_SERVER_PID"
    KOVRA_TEST_SERVER_PID=""
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# kovra_test_server_stop: stops the server and removes its root folder with everything in it.
kovra_test_server_stop()
{
    kovra_test_server_halt
    if [ -n "$KOVRA_TEST_SERVER_ROOT" ]; then
        rm -rf "$KOVRA_TEST_SERVER_ROOT"
        KOVRA_TEST_SERVER_ROOT=""
    fi
}
