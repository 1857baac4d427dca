#!/usr/bin/env bash
# The PostgreSQL cluster of one test run (called by the CTest fixture).
#
#   tools/test-cluster.sh setup SOCKET_DIR     fresh cluster with data in SOCKET_DIR/data and two
#                                              template databases: norta_template (migrations)
#                                              and norta_demo_template (migrations and demo data)
#   tools/test-cluster.sh cleanup SOCKET_DIR   stops the cluster and deletes SOCKET_DIR
#
# Tests connect with "host=SOCKET_DIR dbname=..." as the superuser named after the OS user, or
# with user=comprador. CREATE DATABASE x TEMPLATE norta_template copies everything but the
# settings made with ALTER DATABASE (search_path...): connected to dbname=postgres, follow it with
#   SELECT norta_copy_database_settings('norta_template', 'x');
# NORTA_DATABASE_DIR points to another database/ folder.
set -euo pipefail

prog=${0##*/}
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PSQL=/usr/lib/postgresql/15/bin/psql

usage() { echo "usage: $prog setup|cleanup SOCKET_DIR" >&2; exit 2; }
(( $# == 2 )) || usage
cmd=$1
sock=$(realpath -m -- "$2")
data=$sock/data

fail() {
    echo "$prog $cmd: FAILED: $*" >&2
    exit 1
}

# SOCKET_DIR is deleted whole: refuse anything that holds more than a cluster and its socket.
check_ours() {
    [[ $sock == /?*/?* ]] || fail "refusing to use $sock as a test cluster folder"
    [[ -e $sock ]] || return 0
    [[ -d $sock ]] || fail "$sock is not a folder"
    local other
    other=$(find "$sock" -mindepth 1 -maxdepth 1 ! -name data ! -name '.s.PGSQL.*' -print -quit)
    [[ -z $other ]] || fail "$sock holds more than a test cluster ($other); not touching it"
}

remove_cluster() {
    if [[ -d $data ]]; then
        "$tools/pgcluster.sh" stop "$data" "$sock" || fail "could not stop the cluster in $data"
    fi
    rm -rf -- "$sock" || fail "could not delete $sock"
}

sql() { "$PSQL" -X -q -v ON_ERROR_STOP=1 -d "host=$sock dbname=postgres" "$@" </dev/null >/dev/null; }

# On failure after the server started: show its log, then stop it so nothing stays running.
setup_failed() {
    echo "$prog setup: FAILED: $*" >&2
    if [[ -f $data/server.log ]]; then
        echo "--- last lines of $data/server.log" >&2
        tail -n 15 -- "$data/server.log" >&2 || true
    fi
    "$tools/pgcluster.sh" stop "$data" "$sock" >&2 || true
    exit 1
}

# Database settings (ALTER DATABASE / ALTER ROLE ... IN DATABASE) do not travel with a template
# copy; this copies them from one database to another.
copy_settings_function=$(cat <<'EOF'
CREATE OR REPLACE FUNCTION public.norta_copy_database_settings(src name, dst name) RETURNS void
LANGUAGE plpgsql AS $f$
DECLARE
    r record;
    k text;
    v text;
BEGIN
    FOR r IN SELECT s.setrole, unnest(s.setconfig) AS item
               FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
              WHERE d.datname = src
    LOOP
        k := split_part(r.item, '=', 1);
        v := substr(r.item, length(k) + 2);
        -- List settings are stored with each element already quoted; an empty list is "".
        IF lower(k) NOT IN ('search_path', 'temp_tablespaces', 'session_preload_libraries',
                            'local_preload_libraries') OR v = '""' THEN
            v := quote_literal(CASE WHEN v = '""' THEN '' ELSE v END);
        END IF;
        IF r.setrole = 0 THEN
            EXECUTE format('ALTER DATABASE %I SET %s = %s', dst, k, v);
        ELSE
            EXECUTE format('ALTER ROLE %I IN DATABASE %I SET %s = %s',
                           (SELECT rolname FROM pg_roles WHERE oid = r.setrole), dst, k, v);
        END IF;
    END LOOP;
END
$f$
EOF
)

setup() {
    check_ours
    remove_cluster
    "$tools/pgcluster.sh" --no-fsync init "$data" "$sock" || fail "could not create a cluster in $data"
    # The SQL checks open extra sessions from inside the server (dblink), which connect as
    # the server's OS user: in this throwaway cluster it may act as the test user.
    local server_user
    server_user=$(stat -c %U "$data")
    if [[ $server_user != "$(id -un)" ]]; then
        echo "norta      $server_user          $(id -un)" >>"$data/pg_ident.conf"
    fi
    "$tools/pgcluster.sh" start "$data" "$sock" || setup_failed "could not start the cluster in $data"

    sql -c "$copy_settings_function" || setup_failed "could not create norta_copy_database_settings"
    sql -c "CREATE DATABASE norta_template" || setup_failed "could not create norta_template"
    "$tools/migrate.sh" "host=$sock dbname=norta_template" >/dev/null ||
        setup_failed "migrations failed on norta_template (message above)"
    # The demo template starts as a copy: only the demo files run on it.
    sql -c "CREATE DATABASE norta_demo_template TEMPLATE norta_template" \
        -c "SELECT norta_copy_database_settings('norta_template', 'norta_demo_template')" ||
        setup_failed "could not create norta_demo_template"
    "$tools/migrate.sh" "host=$sock dbname=norta_demo_template" --demo >/dev/null ||
        setup_failed "demo data failed on norta_demo_template (message above)"

    sql -c "ALTER DATABASE norta_template IS_TEMPLATE true" \
        -c "ALTER DATABASE norta_demo_template IS_TEMPLATE true" \
        -c "SELECT pg_terminate_backend(pid) FROM pg_stat_activity
             WHERE datname IN ('norta_template', 'norta_demo_template') AND pid <> pg_backend_pid()" ||
        setup_failed "could not mark the templates"
    echo "test cluster ready: host=$sock, templates norta_template and norta_demo_template"
}

cleanup() {
    check_ours
    remove_cluster
}

case $cmd in
    setup) setup ;;
    cleanup) cleanup ;;
    *) usage ;;
esac
