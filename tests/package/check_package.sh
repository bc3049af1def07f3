#!/usr/bin/env bash
# Builds the Debian package, unpacks it and checks that it is a working desktop program.
# usage: check_package.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
here=$(cd "$(dirname "$0")/.." && pwd)
trap 'kill "${pid:-}" 2>/dev/null || true; stop_private_xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/out/pipeloss_*.deb)
dpkg-deb -x "$deb" "$work/root"
root=$work/root
app_id=org.pipeloss.Pipeloss
desktop=$root/usr/share/applications/$app_id.desktop

for f in usr/bin/pipeloss usr/bin/pipeloss-cli usr/lib/pipeloss/libpipeloss_sizing.so \
         usr/lib/pipeloss/libpipeloss_report.so usr/share/man/man1/pipeloss-cli.1.gz \
         "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/mime/packages/$app_id.xml" \
         "usr/share/icons/hicolor/16x16/apps/$app_id.png" "usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -e "$root/$f" ] || { echo "missing in package: $f"; exit 1; }
done

# Qt Charts and Qt Print Support come with the modules, loaded on first use: the program does not
# need them, and every symbol a module takes from the program is there (bound at once, not lazily).
later='libQt6Charts|libQt6PrintSupport|libQt6OpenGLWidgets|libpipeloss_'
if readelf -d "$root/usr/bin/pipeloss" | grep NEEDED | grep -E "$later"; then
  echo "the packaged program needs a library of a later window"; exit 1
fi
for module in "$root"/usr/lib/pipeloss/*.so; do
  out=$(env -i LD_BIND_NOW=1 LD_PRELOAD="$module" "$root/usr/bin/pipeloss" --version 2>&1) ||
    { echo "$(basename "$module") does not link against the packaged program: $out"; exit 1; }
done
readelf -d "$root/usr/lib/pipeloss/libpipeloss_sizing.so" | grep -q 'NEEDED.*libQt6Charts' ||
  { echo "the sizing module does not bring Qt Charts"; exit 1; }
readelf -d "$root/usr/lib/pipeloss/libpipeloss_report.so" | grep -q 'NEEDED.*libQt6PrintSupport' ||
  { echo "the printing module does not bring Qt Print Support"; exit 1; }

# The command line runs from the package, and its manual page formats without warnings.
cli_out=$(cd "$work" && "$root/usr/bin/pipeloss-cli" calc --diameter 100 --c 130 --roughness 0.1 --flow 10 --format csv)
[ "$(printf '%s\n' "$cli_out" | wc -l)" = 2 ] || { echo "pipeloss-cli from the package: $cli_out"; exit 1; }
manual=$root/usr/share/man/man1/pipeloss-cli.1.gz
gzip -t "$manual"
zcat "$manual" | head -1 | grep -q '^\.TH PIPELOSS-CLI 1 ' || { echo "not a manual page: $manual"; exit 1; }
if command -v groff >/dev/null; then
  warnings=$(zcat "$manual" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || { echo "manual page warnings:"; echo "$warnings"; exit 1; }
fi
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null

# The list files' type: the entry opens it, and the package's definition gives it to *.pipeloss files
# and to files that carry the format mark, whatever their name.
grep -qx 'MimeType=application/x-pipeloss-list;' "$desktop" || { echo "the desktop entry opens no list files"; exit 1; }
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/$app_id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log"; exit 1; }
grep -q '^[0-9]*:application/x-pipeloss-list:\*\.pipeloss$' "$work/mime/globs2" ||
  { echo "no *.pipeloss glob:"; cat "$work/mime/globs2"; exit 1; }
grep -q 'application/x-pipeloss-list' "$work/mime/magic" || { echo "no magic for list files"; exit 1; }
grep -qx 'application/x-pipeloss-list application/json' "$work/mime/subclasses" ||
  { echo "list files are not JSON to the desktop"; exit 1; }

# An Exec value of the entry (the first Exec= line after the group line $1), unquoted as a launcher
# does: the string escapes first, then the quoting. The file a launcher puts for %f reaches the
# program as its one argument.
exec_script() {
  local exec_value script
  exec_value=$(sed -n "/^\\[$1\\]\$/,/^\\[/s/^Exec=//p" "$desktop" | head -1 | sed 's/\\\\/\\/g')
  case "$exec_value" in
    'sh -c "'*'" pipeloss %f') ;;
    *) echo "unexpected Exec in [$1]: $exec_value" >&2; return 1 ;;
  esac
  script=${exec_value#sh -c \"}
  script=${script%\" pipeloss %f}
  printf '%s' "$script" | sed -e 's/\\"/"/g' -e 's/\\\$/$/g' -e 's/\\`/`/g' -e 's/\\\\/\\/g'
}
script=$(exec_script 'Desktop Entry')
case "$script" in
  *'exec pipeloss "$@"') ;;
  *) echo "the desktop entry does not start pipeloss with its file: $script"; exit 1 ;;
esac
# Its English action: the same command in English.
grep -qx 'Actions=english;' "$desktop" || { echo "the desktop entry has no English action"; exit 1; }
english_script=$(exec_script 'Desktop Action english')
[ "$english_script" = "${script%'exec pipeloss "$@"'}exec pipeloss --language en \"\$@\"" ] ||
  { echo "the English action does not start pipeloss in English: $english_script"; exit 1; }

# The packaged programs speak English when told, by option or environment.
for program in pipeloss pipeloss-cli; do
  for way in "env PIPELOSS_LANGUAGE=en $root/usr/bin/$program --help" "$root/usr/bin/$program --help --language en"; do
    first=$(cd "$work" && $way | head -1)
    case "$first" in
      'Usage:'*) ;;
      *) echo "$way: $first"; exit 1 ;;
    esac
  done
done

# Started from the menu: runs the packaged program in the user's configuration folder.
home=$work/home
mkdir -p "$home"
env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen \
    sh -c "$script" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$home/.config/pipeloss" ] && break
  sleep 0.1
done
[ "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/pipeloss" ] || { echo "not the packaged program"; cat "$work/log"; exit 1; }
[ "$(readlink "/proc/$pid/cwd")" = "$home/.config/pipeloss" ] || { echo "wrong working folder"; exit 1; }
sleep 1
kill -0 "$pid" || { echo "the packaged program did not keep running"; cat "$work/log"; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null || true

# Started with a list file, as a file manager starts it: the list is opened, which the program
# shows by keeping it in its session file in the data folder.
list=$work/"Kuzey hattı.pipeloss"
cat >"$list" <<'LIST'
{
  "format": "pipeloss-list",
  "version": 1,
  "rows": [
    {
      "family": "Pe",
      "positions": [2, 5],
      "items": ["10", "110"],
      "inner_diameter_mm": 90,
      "flow_lps": 10,
      "length_m": 1000,
      "c": 150,
      "shown": {"pipe": "PE 100 Ø110 PN10", "length_m": "1000", "flow_lps": "10", "velocity_mps": "1.57",
                "gradient_m_per_m": "0.024438", "head_loss_m": "24.44", "c": "150"}
    }
  ]
}
LIST
env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" QT_QPA_PLATFORM=offscreen \
    sh -c "$script" pipeloss "$list" >"$work/log" 2>&1 &
pid=$!
session=
for _ in $(seq 100); do
  session=$(ls "$home/.local/share/pipeloss/"session-*.pipeloss 2>/dev/null | head -1 || true)
  [ -n "$session" ] && break
  sleep 0.1
done
[ -n "$session" ] || { echo "the list given to the desktop entry was not opened"; cat "$work/log"; exit 1; }
grep -q '"pipe": "PE 100 Ø110 PN10"' "$session" || { echo "another list was opened:"; cat "$session"; exit 1; }
# Up and showing the list, it has mapped no library of a later window.
if grep -oE "[^ /]*($later)[^ ]*" "/proc/$pid/maps" | sort -u | grep .; then
  echo "the packaged program mapped these at start-up"; exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null || true

# Ctrl+B in the packaged program, under a private X server, opens the sizing window from the
# packaged module (and so maps Qt Charts); skipped without Xvfb and xdotool.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  # shellcheck source=tests/e2e/xvfb.sh
  source "$here/e2e/xvfb.sh"
  mkdir -p "$work/xvfb" "$work/runtime"
  chmod 700 "$work/runtime"
  start_private_xvfb "$work/xvfb"
  env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
      QT_QPA_PLATFORM=xcb "$root/usr/bin/pipeloss" >"$work/log" 2>&1 &
  pid=$!
  wids=
  for _ in $(seq 30); do
    wids=$(timeout 2 xdotool search --sync --onlyvisible --pid "$pid" --name '^pipeloss - ' 2>/dev/null || true)
    [ -n "$wids" ] && break
    kill -0 "$pid" 2>/dev/null || break
  done
  [ -n "$wids" ] || { echo "the packaged program showed no window"; cat "$work/log"; exit 1; }
  # More than one X window may carry the title; the key goes to each until the window comes (once it
  # is up, Ctrl+B does nothing more).
  for _ in $(seq 5); do
    wids=$(xdotool search --onlyvisible --pid "$pid" --name '^pipeloss - ' 2>/dev/null || echo "$wids")
    for wid in $wids; do
      timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || true
      xdotool key --delay 60 ctrl+b
    done
    for _ in $(seq 40); do
      grep -q "$root/usr/lib/pipeloss/libpipeloss_sizing.so" "/proc/$pid/maps" && break 2
      sleep 0.1
    done
  done
  grep -q "$root/usr/lib/pipeloss/libpipeloss_sizing.so" "/proc/$pid/maps" ||
    { echo "Ctrl+B did not load the packaged sizing module"; cat "$work/log"; exit 1; }
  grep -q 'libQt6Charts' "/proc/$pid/maps" || { echo "the sizing window came without Qt Charts"; exit 1; }
  # The module is mapped before its window is built and shown.
  for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
  done
  [ "$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | wc -l)" -ge 2 ] ||
    { echo "no sizing window beside the main window"; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true

  # Started from the menu's English action, the packaged program's window speaks English.
  env -i HOME="$home" PATH="$root/usr/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$work/runtime" \
      QT_QPA_PLATFORM=xcb sh -c "$english_script" >"$work/log" 2>&1 &
  pid=$!
  wids=
  for _ in $(seq 30); do
    wids=$(timeout 2 xdotool search --sync --onlyvisible --pid "$pid" --name '^pipeloss - ' 2>/dev/null || true)
    [ -n "$wids" ] && break
    kill -0 "$pid" 2>/dev/null || break
  done
  [ -n "$wids" ] || { echo "the English action showed no window"; cat "$work/log"; exit 1; }
  title=$(xdotool getwindowname "$(printf '%s\n' "$wids" | head -1)")
  [ "$title" = "pipeloss - Pipe Head Loss Calculator" ] || { echo "the English action's window: $title"; exit 1; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  stop_private_xvfb
else
  echo "note: Xvfb or xdotool missing, the packaged sizing window is not opened"
fi

# The toolkit's translations are loaded at run time, so no library dependency brings them.
recommends=$(dpkg-deb -f "$deb" Recommends)
case ", $recommends," in
  *", qt6-translations-l10n,"*) ;;
  *) echo "Recommends lacks qt6-translations-l10n: $recommends"; exit 1 ;;
esac

# Its dependencies resolve on this system.
apt-get install --simulate "$deb" >"$work/apt" 2>&1 || { cat "$work/apt"; exit 1; }
echo "package ok: $(basename "$deb")"
