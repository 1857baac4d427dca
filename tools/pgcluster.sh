#!/usr/bin/env bash
# A private PostgreSQL 15 cluster that listens only on a Unix socket in a folder of its own.
#
#   tools/pgcluster.sh [--no-fsync] init|start|stop|status DATA_DIR SOCKET_DIR
#
# init    creates the cluster (--no-fsync: throwaway test cluster, no syncing to disk)
# start   starts it and waits until it accepts connections; nothing to do when it runs
# stop    fast shutdown; nothing to do when it is not running
# status  exit 0 running, 3 not running, 4 no cluster in DATA_DIR
#
# The bootstrap superuser is named after the OS user running this script. Only that OS user may
# connect (peer authentication), as itself or as the demo buyer role comprador.
# PostgreSQL refuses to run as root: then the server runs as the system user postgres, which
# owns DATA_DIR and SOCKET_DIR.
set -euo pipefail

PGBIN=${PGBIN:-/usr/lib/postgresql/15/bin}
prog=${0##*/}

die() { echo "$prog: $*" >&2; exit 1; }
usage() { echo "usage: $prog [--no-fsync] init|start|stop|status DATA_DIR SOCKET_DIR" >&2; exit 2; }

nofsync=0
args=()
for a in "$@"; do
    case $a in
        --no-fsync) nofsync=1 ;;
        -*) usage ;;
        *) args+=("$a") ;;
    esac
done
(( ${#args[@]} == 3 )) || usage
cmd=${args[0]}
data=$(realpath -m -- "${args[1]}")
sock=$(realpath -m -- "${args[2]}")

[[ -x $PGBIN/pg_ctl ]] || die "PostgreSQL 15 programs not found in $PGBIN (package postgresql)"
# The socket file is SOCKET_DIR/.s.PGSQL.5432 and a socket path holds at most 107 bytes.
(( ${#sock} <= 90 )) || die "socket directory path too long (${#sock} bytes, at most 90): $sock"
[[ $sock != *\'* && $sock != *[[:space:]]* ]] || die "socket directory may not contain quotes or spaces: $sock"

osuser=$(id -un)
server_user=$osuser
(( EUID == 0 )) && server_user=postgres

# Runs a command as the user the server runs as (from / so that a private cwd does no harm).
as_server() {
    if (( EUID == 0 )); then
        (cd / && runuser -u postgres -- "$@")
    else
        "$@"
    fi
}

# Creates DIR when missing and makes it private to the server's user.
own_dir() {
    mkdir -p -- "$1"
    if (( EUID == 0 )); then
        chown postgres:postgres -- "$1"
    elif [[ ! -O $1 ]]; then
        die "$1 belongs to another user"
    fi
    chmod 700 -- "$1"
}

# As root: make sure postgres can traverse every folder above DIR (a home folder is often 0700).
grant_traverse() {
    (( EUID == 0 )) || return 0
    local path=$1 d=""
    local -a parts
    IFS=/ read -r -a parts <<<"${path#/}"
    unset 'parts[${#parts[@]}-1]'
    for part in "${parts[@]}"; do
        d+=/$part
        runuser -u postgres -- test -x "$d" 2>/dev/null && continue
        if ! setfacl -m u:postgres:x -- "$d" 2>/dev/null; then
            die "the postgres user cannot reach $path: could not grant it traverse on $d" \
                "(setfacl -m u:postgres:x $d, package acl). Grant it by hand or choose a folder elsewhere."
        fi
        echo "$prog: let the postgres user traverse $d (setfacl) to reach $path"
    done
}

# Succeeds when PID is a live (not zombie) postgres process.
is_live_postgres() {
    local stat
    [[ $1 =~ ^[0-9]+$ ]] || return 1
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # pid (comm) state ...
    [[ $stat =~ ^[0-9]+\ \((postgres|postmaster)\)\ ([A-Za-z]) ]] || return 1
    [[ ${BASH_REMATCH[2]} != [ZX] ]]
}

# Prints the pid of the postmaster serving DATA_DIR; fails when none runs. A postmaster.pid left
# by a crash may name a pid that now belongs to another process, so the process must be a
# postgres whose working directory is the data folder.
server_pid() {
    local f=$data/postmaster.pid pid cwd
    [[ -r $f ]] || return 1
    read -r pid <"$f" || return 1
    is_live_postgres "$pid" || return 1
    if cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null); then
        [[ $cwd == "$data" ]] || return 1
    fi
    echo "$pid"
}

# Removes lock files that a crashed server left behind.
clear_stale_locks() {
    rm -f -- "$data/postmaster.pid"
    local lock pid
    for lock in "$sock"/.s.PGSQL.*.lock; do
        [[ -e $lock ]] || continue
        read -r pid <"$lock" || pid=""
        if is_live_postgres "$pid"; then
            die "another PostgreSQL server (pid $pid) uses the socket directory $sock"
        fi
        rm -f -- "$lock" "${lock%.lock}"
    done
}

is_initialised() { [[ -f $data/PG_VERSION ]]; }

do_init() {
    is_initialised && die "$data already holds a cluster"
    [[ ! -d $data || -z $(ls -A -- "$data") ]] || die "$data is not empty"
    local created=0
    [[ -d $data ]] || created=1
    mkdir -p -- "$(dirname -- "$data")"
    own_dir "$data"
    own_dir "$sock"
    grant_traverse "$data"

    local -a opts=(-D "$data" -U "$osuser" --auth-local=peer --auth-host=reject -E UTF8 --locale=C.UTF-8)
    (( nofsync )) && opts+=(--no-sync)
    local out
    if ! out=$(as_server "$PGBIN/initdb" "${opts[@]}" 2>&1); then
        echo "$out" >&2
        if (( created )); then rm -rf -- "$data"; else find "$data" -mindepth 1 -delete; fi
        die "initdb failed for $data"
    fi

    # Rewriting keeps the files' owner (postgres when run as root).
    cat >"$data/pg_hba.conf" <<EOF
# Unix socket only, and only for the OS users mapped in pg_ident.conf.
local all all peer map=norta
EOF
    cat >"$data/pg_ident.conf" <<EOF
# MAPNAME  SYSTEM-USERNAME  PG-USERNAME
norta      $osuser          $osuser
norta      $osuser          comprador
EOF
    {
        echo
        echo "# Private cluster of the purchasing module (tools/pgcluster.sh)."
        echo "listen_addresses = ''"
        echo "unix_socket_directories = '$sock'"
        echo "shared_buffers = 128MB"
        echo "lc_messages = 'C'"
        echo "log_line_prefix = '%m [%p] %q%u@%d '"
        if (( nofsync )); then
            echo "# Test cluster: its data is thrown away, so never wait for the disk."
            echo "fsync = off"
            echo "synchronous_commit = off"
            echo "full_page_writes = off"
        fi
    } >>"$data/postgresql.conf"
    # initdb already took the machine's time zone; keep it visible next to the other settings.
    grep -q "^timezone" "$data/postgresql.conf" || echo "timezone = '$(machine_timezone)'" >>"$data/postgresql.conf"
}

machine_timezone() {
    if [[ -n ${TZ:-} ]]; then echo "${TZ#:}"
    elif [[ -r /etc/timezone ]]; then head -n1 /etc/timezone
    else readlink /etc/localtime | sed 's|.*/zoneinfo/||'
    fi
}

do_start() {
    is_initialised || die "no cluster in $data (run: $prog init $data $sock)"
    server_pid >/dev/null && return 0
    own_dir "$sock"
    clear_stale_locks
    grant_traverse "$data"
    local log=$data/server.log
    if ! as_server "$PGBIN/pg_ctl" start -w -t 60 -D "$data" -l "$log" -o "-k '$sock'" >/dev/null 2>&1; then
        tail -n 20 -- "$log" >&2 2>/dev/null || true
        die "could not start the server of $data (log: $log)"
    fi
}

do_stop() {
    is_initialised || return 0
    if server_pid >/dev/null; then
        as_server "$PGBIN/pg_ctl" stop -D "$data" -m fast -w -t 60 >/dev/null ||
            die "could not stop the server of $data (log: $data/server.log)"
    else
        rm -f -- "$data/postmaster.pid"
    fi
}

do_status() {
    if ! is_initialised; then
        echo "no cluster in $data"
        exit 4
    fi
    local pid
    if pid=$(server_pid); then
        echo "running (pid $pid, server user $server_user), data $data, socket directory $sock"
    else
        echo "not running, data $data"
        exit 3
    fi
}

case $cmd in
    init) do_init ;;
    start) do_start ;;
    stop) do_stop ;;
    status) do_status ;;
    *) usage ;;
esac
