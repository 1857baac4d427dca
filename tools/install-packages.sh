#!/usr/bin/env bash
# Installs the packages of tools/packages.txt that are not installed yet. Silent when none is
# missing, so ./run and ./test can call it every time.
set -euo pipefail

list=${1:-"$(dirname "${BASH_SOURCE[0]}")/packages.txt"}
[[ -r $list ]] || { echo "install-packages: cannot read $list" >&2; exit 1; }

wanted=()
while IFS= read -r line || [[ -n $line ]]; do
    line=${line%%#*}
    read -r pkg _ <<<"$line" || true
    [[ -n ${pkg:-} ]] && wanted+=("$pkg")
done <"$list"
(( ${#wanted[@]} )) || exit 0

# One dpkg-query for the whole list; packages dpkg has never heard of print nothing.
declare -A installed=()
while read -r pkg status; do
    [[ $status == "install ok installed" ]] && installed[$pkg]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true)

missing=()
for pkg in "${wanted[@]}"; do
    [[ -n ${installed[$pkg]:-} ]] || missing+=("$pkg")
done
(( ${#missing[@]} )) || exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if (( EUID != 0 )); then
    command -v sudo >/dev/null || {
        echo "install-packages: not root and no sudo; install as root: apt-get install ${missing[*]}" >&2
        exit 1
    }
    sudo=(sudo)
fi
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
