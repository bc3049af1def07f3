#!/usr/bin/env bash
# The program (argument 1), once started and showing a list, has mapped neither Qt Charts nor
# Qt Print Support nor its own modules, and does not name them as libraries it needs; nor has it
# loaded an image-format plug-in, as its pictures are stored decoded.
# usage: startup_libraries.sh PIPELOSS_EXECUTABLE
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

later='libQt6Charts|libQt6PrintSupport|libQt6OpenGLWidgets|libpipeloss_sizing|libpipeloss_report|libpipeloss_line'
if readelf -d "$exe" | grep NEEDED | grep -E "$later"; then
  echo "the program names a library of a later window as needed"
  exit 1
fi

# The list is opened once the window is up, and kept in the session file: start-up is over then.
list=$work/list.pipeloss
cat >"$list" <<'LIST'
{"format": "pipeloss-list", "version": 1, "rows": [{"family": "Pe", "positions": [2, 5], "items": ["10", "110"],
 "inner_diameter_mm": 90, "flow_lps": 10, "length_m": 1000, "c": 150,
 "shown": {"pipe": "PE 100 Ø110 PN10", "length_m": "1000", "flow_lps": "10", "velocity_mps": "1.57",
           "gradient_m_per_m": "0.024438", "head_loss_m": "24.44", "c": "150"}}]}
LIST
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
(cd "$work" && exec env -i HOME="$work/home" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/runtime" \
   QT_QPA_PLATFORM=offscreen "$exe" "$list") >"$work/log" 2>&1 &
pid=$!
session=
for _ in $(seq 150); do
  session=$(ls "$work/home/.local/share/pipeloss/"session-*.pipeloss 2>/dev/null | head -1 || true)
  [ -n "$session" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$session" ] || { echo "the program did not come up with its list"; cat "$work/log"; exit 1; }
maps=$(cat "/proc/$pid/maps")
grep -q 'libQt6Widgets' <<<"$maps" || { echo "the program's maps were not read"; exit 1; }
if grep -oE "[^ /]*($later)[^ ]*" <<<"$maps" | sort -u | grep .; then
  echo "mapped at start-up (above)"
  exit 1
fi
if grep -oE '/imageformats/[^ ]*' <<<"$maps" | sort -u | grep .; then
  echo "image-format plug-ins mapped at start-up (above)"
  exit 1
fi
echo "not mapped at start-up: $later, image-format plug-ins"
