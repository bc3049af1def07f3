#!/usr/bin/env bash
# The linker options that make a program hold and export what the modules take from it: every
# symbol the modules leave undefined that the windows' or the engine's archives define.
# usage: moduleexports.sh NM OUTPUT MODULE... -- ARCHIVE...
set -euo pipefail
nm=$1 out=$2
shift 2
modules=()
while [ "$1" != -- ]; do
  modules+=("$1")
  shift
done
shift
comm -12 <("$nm" -D --undefined-only -P "${modules[@]}" | awk 'NF >= 2 && $2 == "U" { print $1 }' | sort -u) \
         <("$nm" -g --defined-only -P "$@" | awk 'NF >= 2 && $2 ~ /^[A-Z]$/ { print $1 }' | sort -u) |
  sed -e 's/.*/-Wl,--undefined=&\n-Wl,--export-dynamic-symbol=&/' >"$out.new"
[ -s "$out.new" ] || { echo "moduleexports.sh: the modules take nothing from the program" >&2; exit 1; }
mv "$out.new" "$out"
