#!/usr/bin/env bash
# Brings one existing database up to date with database/.
#
#   tools/migrate.sh CONNINFO [--demo]
#
# database/schema/*.sql and database/routines/*.sql run together in the order of their names
# (NNNN_name.sql, the number unique across both folders). A schema file runs once; a routines
# file (CREATE OR REPLACE) runs again whenever its contents change. database/direitos.sql, the
# buyers' rights on every table, runs after them whenever it or any of them changed.
# database/demo/*.sql runs in name order, each once, with --demo or once the database holds any
# demo data. Every file runs in one transaction together with its row in norta.versao_banco.
# Nothing pending: nothing is changed, so a buyer without rights to change the database may run it.
# NORTA_DATABASE_DIR points to another database/ folder.
set -euo pipefail

prog=${0##*/}
die() { echo "$prog: $*" >&2; exit 1; }
usage() { echo "usage: $prog CONNINFO [--demo]" >&2; exit 2; }

demo=0
conninfo=""
have_conninfo=0
for a in "$@"; do
    case $a in
        --demo) demo=1 ;;
        -h | --help) usage ;;
        *)
            (( have_conninfo )) && usage
            conninfo=$a
            have_conninfo=1
            ;;
    esac
done
(( have_conninfo )) || usage

dbdir=${NORTA_DATABASE_DIR:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/database"}
[[ -d $dbdir ]] || die "no migrations folder $dbdir"

PSQL=/usr/lib/postgresql/15/bin/psql
[[ -x $PSQL ]] || PSQL=psql
export PGOPTIONS="${PGOPTIONS:+$PGOPTIONS }-c client_min_messages=warning"
export PGAPPNAME=${PGAPPNAME:-norta-migrate}
# The files are UTF-8 whatever the caller's locale says.
export PGCLIENTENCODING=UTF8

sql() { "$PSQL" -X -q -v ON_ERROR_STOP=1 -d "$conninfo" "$@"; }

# Reading what was applied needs no rights beyond connecting: a buyer's start on an up-to-date
# database changes nothing.
state=$(sql -A -t -F ' ' -c "SELECT current_user, to_regclass('norta.versao_banco') IS NOT NULL") ||
    die "cannot connect to the database (conninfo: $conninfo)"
read -r user has_ledger <<<"$state"

declare -A recorded=()
has_demo=0
if [[ $has_ledger == t ]]; then
    records=$(sql -A -t -F ' ' -c "SELECT arquivo, md5 FROM norta.versao_banco") ||
        die "cannot read norta.versao_banco"
    while read -r key sum; do
        [[ -n $key ]] || continue
        recorded[$key]=$sum
        [[ $key == demo/* ]] && has_demo=1
    done <<<"$records"
fi

md5_of() { md5sum -- "$1" | cut -d' ' -f1; }

shopt -s nullglob

# What is pending, in order: "key sum verb" lines.
plan=()

# Schema and routines files, checked and sorted by name.
declare -A numbered=()
entries=()
for kind in schema routines; do
    for file in "$dbdir/$kind"/*.sql; do
        name=${file##*/}
        [[ $name =~ ^([0-9]{4})_[A-Za-z0-9_.-]+\.sql$ ]] ||
            die "$kind/$name: migration names are NNNN_name.sql (letters, digits, _ . -)"
        num=${BASH_REMATCH[1]}
        [[ -z ${numbered[$num]:-} ]] || die "two migrations numbered $num: ${numbered[$num]} and $kind/$name"
        numbered[$num]=$kind/$name
        entries+=("$name $kind")
    done
done

if (( ${#entries[@]} )); then
    while read -r name kind; do
        key=$kind/$name
        sum=$(md5_of "$dbdir/$key")
        old=${recorded[$key]:-}
        if [[ -z $old ]]; then
            plan+=("$key $sum applied")
        elif [[ $old != "$sum" ]]; then
            if [[ $kind == routines ]]; then
                plan+=("$key $sum reapplied")
            else
                echo "$prog: warning: $key changed since it was applied; schema files run once, so put the change in a new file" >&2
            fi
        fi
    done < <(printf '%s\n' "${entries[@]}" | LC_ALL=C sort)
fi

# The buyers' rights on every table, after the files that create the tables: again whenever it
# or any of them changed.
if [[ -f $dbdir/direitos.sql ]]; then
    sum=$(md5_of "$dbdir/direitos.sql")
    old=${recorded[direitos.sql]:-}
    if [[ -z $old ]]; then
        plan+=("direitos.sql $sum applied")
    elif [[ $old != "$sum" || ${#plan[@]} -gt 0 ]]; then
        plan+=("direitos.sql $sum reapplied")
    fi
fi

if (( demo || has_demo )); then
    demos=("$dbdir"/demo/*.sql)
    if (( ${#demos[@]} )); then
        while read -r name; do
            [[ $name =~ ^[A-Za-z0-9_.-]+\.sql$ ]] || die "demo/$name: use only letters, digits, _ . - in names"
            key=demo/$name
            sum=$(md5_of "$dbdir/$key")
            old=${recorded[$key]:-}
            if [[ -z $old ]]; then
                plan+=("$key $sum applied")
            elif [[ $old != "$sum" ]]; then
                echo "$prog: warning: $key changed since it was applied; demo files run once" >&2
            fi
        done < <(printf '%s\n' "${demos[@]##*/}" | LC_ALL=C sort)
    fi
fi

(( ${#plan[@]} )) || exit 0

# A user without the rights learns it in one line, whatever statement was refused.
refused() {
    local what=$1 err=$2
    if grep -q -e 'permission denied' -e 'must be owner' <<<"$err"; then
        die "user $user may not $what ($(grep -m1 -o -e 'permission denied.*' -e 'must be owner.*' <<<"$err")); ${#plan[@]} migration(s) pending, first ${plan[0]%% *}: run tools/migrate.sh as the database owner or a superuser"
    fi
    printf '%s\n' "$err" >&2
}

if [[ $has_ledger != t ]]; then
    err=$(sql -c "CREATE SCHEMA IF NOT EXISTS norta" \
              -c "CREATE TABLE IF NOT EXISTS norta.versao_banco (
                      arquivo varchar(200) PRIMARY KEY,
                      md5 varchar(32) NOT NULL,
                      aplicado_em timestamp(0) NOT NULL DEFAULT localtimestamp(0))" 2>&1 >/dev/null) || {
        refused "create norta.versao_banco" "$err"
        die "cannot prepare norta.versao_banco (conninfo: $conninfo)"
    }
fi

# Runs FILE and records it as KEY in one transaction; psql's message tells what failed.
apply() {
    local key=$1 sum=$2 verb=$3 err
    err=$(sql --single-transaction -f "$dbdir/$key" \
              -c "INSERT INTO norta.versao_banco (arquivo, md5) VALUES ('$key', '$sum')
                  ON CONFLICT (arquivo) DO UPDATE SET md5 = excluded.md5, aplicado_em = localtimestamp(0)" \
              </dev/null 2>&1 >/dev/null) || {
        refused "apply $key" "$err"
        die "$key failed; nothing of it was applied"
    }
    # Notices and warnings of a file that ran.
    [[ -z $err ]] || printf '%s\n' "$err" >&2
    echo "$verb $key"
}

for step in "${plan[@]}"; do
    read -r key sum verb <<<"$step"
    apply "$key" "$sum" "$verb"
done
