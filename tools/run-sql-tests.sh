#!/usr/bin/env bash
# Runs the server-side checks of database/tests/*.sql, each in a fresh copy of the test
# cluster's norta_template (called by ctest; the cluster is its fixture).
#
#   tools/run-sql-tests.sh SOCKET_DIR [FILE...]
set -euo pipefail
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sock=$1
shift
PSQL=/usr/lib/postgresql/15/bin/psql
files=("$@")
(( ${#files[@]} )) || files=("$tools"/../database/tests/*.sql)
admin=(-X -q -v ON_ERROR_STOP=1 -d "host=$sock dbname=postgres")
status=0
for f in "${files[@]}"; do
    db="sqltest_$$_$(basename "$f" .sql)"
    "$PSQL" "${admin[@]}" -c "CREATE DATABASE $db TEMPLATE norta_template" \
        -c "SELECT norta_copy_database_settings('norta_template', '$db')" >/dev/null
    if "$PSQL" -X -q -v ON_ERROR_STOP=1 -d "host=$sock dbname=$db" -f "$f" >/dev/null; then
        echo "ok   $(basename "$f")"
    else
        echo "FAIL $(basename "$f")" >&2
        status=1
    fi
    "$PSQL" "${admin[@]}" -c "DROP DATABASE $db WITH (FORCE)" >/dev/null
done
exit $status
