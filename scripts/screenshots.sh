#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ from the program built in build-bench/ (BUILD_DIR overrides);
# with ENGLISH=1, the same program's in English (PIPELOSS_LANGUAGE=en) in docs/en/. Each run takes them twice: with
# the default light palette, and in docs/dark/ (docs/en/dark/) with the desktop's dark theme as the GTK platform
# theme gives it. The line window and the report's line page come from a small line in a list file opened on the
# command line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build-bench}
if [ "${ENGLISH:-0}" = 1 ]; then
    docs=docs/en
    language="en"
else
    docs=docs
    language="tr"
fi
mkdir -p "$docs"

scripts/setup.sh xvfb xdotool x11-apps imagemagick qt6-gtk-platformtheme poppler-utils
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target pipeloss
exe=$root/$build/pipeloss

# Window coordinates of what the user clicks, and how many list steps reach the chosen pipes.
# The tabs are as wide as their captions, so the steel tab moves with the language.
readonly TAB_PO=(52 88)
if [ "${ENGLISH:-0}" = 1 ]; then readonly TAB_ST=(169 88); else readonly TAB_ST=(207 88); fi
readonly COMBO_DIAMETER_PO=(259 279) COMBO_DIAMETER_ST=(259 159) CHECK_LINING_ST=(65 285)
readonly PO_STEPS=4 ST_STEPS=4 # Po 90 -> 160 mm, St DN 65 -> DN 150
readonly FLOW=(230 376) LENGTH=(230 416) BUTTON_ADD=(733 356) BUTTON_CLOSE=(733 476)
readonly TOOL_SETTINGS=(33 33) TOOL_HELP=(109 33) TOOL_ABOUT=(170 33) TOOL_SIZING=(232 33) TOOL_REPORT=(500 33)
readonly SIZING_ROW=(700 120) # the fourth row of the sizing window's table
readonly FIRST_PIPE=(200 557) # the first row of the pipe list
readonly HELP_ITEM_TECHNICAL=(60 58) # the third page in the help window's list

work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill -9 "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null || true
    fi
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# shellcheck source=tests/e2e/xvfb.sh
source tests/e2e/xvfb.sh
mkdir -p "$work/xvfb" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
start_private_xvfb "$work/xvfb"

# Waits until a window shows more than a flat colour, then lets it settle.
wait_painted() {
    local i colours
    for ((i = 0; i < 100; i++)); do
        colours=$(xwd -silent -id "$1" | /usr/bin/convert xwd:- -format '%k' info: 2>/dev/null || echo 0)
        [ "$colours" -gt 10 ] && break
        sleep 0.1
    done
    sleep 0.5
}

# The pointer rests off the windows, so no hover look or tooltip lands in a picture.
park_pointer() {
    xdotool mousemove 1275 1020
    sleep 0.4
}

click() {
    xdotool mousemove --window "$main" "$1" "$2" click 1
    sleep 0.4
}

type_into() {
    click "$1" "$2"
    xdotool type --delay 50 "$3"
}

# Opens a drop-down list and closes it again, which leaves it focused, then steps down.
step_list() {
    click "$1" "$2"
    xdotool key Escape
    sleep 0.2
    local i
    for ((i = 0; i < $3; i++)); do
        xdotool key Down
        sleep 0.1
    done
}

shoot() {
    wait_painted "$1"
    xwd -silent -id "$1" | /usr/bin/convert xwd:- -strip "$out/$2"
    echo "$out/$2"
}

# A dialog of the program opened from the main window: the other big visible window of the process.
dialog_window() {
    local i w
    for ((i = 0; i < 200; i++)); do
        for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
            [ "$w" = "$main" ] && continue
            eval "$(xdotool getwindowgeometry --shell "$w")"
            if [ "$WIDTH" -ge 200 ]; then
                echo "$w"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# shoot_dialog X Y NAME [ITEM_X ITEM_Y]: opens a dialog from the tool button at X Y, clicks the point ITEM_X ITEM_Y
# in it if given, takes its picture and closes it with Escape.
shoot_dialog() {
    click "$1" "$2"
    park_pointer
    local dialog
    dialog=$(dialog_window) || { echo "no dialog opened for $3" >&2; exit 1; }
    if [ $# -ge 5 ]; then
        xdotool mousemove --window "$dialog" "$4" "$5" click 1
        park_pointer
    fi
    shoot "$dialog" "$3"
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    local i
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$dialog" || return 0
        sleep 0.1
    done
    echo "the dialog for $3 did not close" >&2
    exit 1
}

# start_program ENV...: starts pipeloss in a fresh working folder with the given environment and the arguments in
# program_args, sets app_pid and main. Its settings are its own too: the sizing window shows three families and a
# gradient limit.
program_args=()
start_program() {
    rm -rf "$work/cwd" "$work/config"
    mkdir -p "$work/cwd" "$work/config/pipeloss"
    printf '[sizing]\nfamilies="po,pe,pu"\nmaxGradient=8\n' >"$work/config/pipeloss/pipeloss.conf"
    (cd "$work/cwd" && exec env -u QT_QPA_PLATFORMTHEME -u GTK_THEME QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home" \
        PIPELOSS_LANGUAGE="$language" "$@" "$exe" "${program_args[@]}") >"$work/app.log" 2>&1 &
    app_pid=$!
    main=
    local i
    for ((i = 0; i < 30; i++)); do
        main=$(timeout 2 xdotool search --sync --onlyvisible --name 'pipeloss - ' | head -1) || true
        [ -n "$main" ] && break
        kill -0 "$app_pid" 2>/dev/null || break
    done
    [ -n "$main" ] || { cat "$work/app.log" >&2; echo "the main window did not appear" >&2; exit 1; }
}

# Close, and the program ends without a question.
close_program() {
    click "${BUTTON_CLOSE[@]}"
    local i
    for ((i = 0; i < 100; i++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null && { echo "pipeloss did not end after Close" >&2; exit 1; }
    wait "$app_pid" || { echo "pipeloss ended with an error" >&2; exit 1; }
    app_pid=
}

stop_program() {
    # The listed pipes are not saved; removed, the list closes without a question.
    click "${FIRST_PIPE[@]}"
    xdotool key --delay 100 Delete Delete
    close_program
}

# shoot_report PAGE NAME: a page of the report button's PDF of what the program holds, drawn by pdftoppm.
shoot_report() {
    click "${TOOL_REPORT[@]}"
    local dialog i
    dialog=$(dialog_window) || { echo "no file dialog for the report" >&2; exit 1; }
    xdotool windowfocus --sync "$dialog"
    # The name field has the focus and the suggested name; a full path replaces it.
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/report.pdf"
    xdotool key Return
    for ((i = 0; i < 100; i++)); do
        [ -s "$work/report.pdf" ] && break
        sleep 0.1
    done
    [ -s "$work/report.pdf" ] || { echo "the report was not written" >&2; exit 1; }
    pdftoppm -png -r 75 -f "$1" -l "$1" -singlefile "$work/report.pdf" "$out/$2"
    rm -f "$work/report.pdf"
    echo "$out/$2.png"
}

# take_pictures ENV...: the whole set, with the program started in the given environment, into $out.
take_pictures() {
    start_program "$@"
    wait_painted "$main"
    xdotool windowfocus --sync "$main"
    mkdir -p "$out"

    step_list "${COMBO_DIAMETER_PO[@]}" $PO_STEPS
    type_into "${FLOW[@]}" 12.5
    type_into "${LENGTH[@]}" 1500
    click "${BUTTON_ADD[@]}"

    click "${TAB_ST[@]}"
    step_list "${COMBO_DIAMETER_ST[@]}" $ST_STEPS
    click "${CHECK_LINING_ST[@]}"
    click "${BUTTON_ADD[@]}"
    park_pointer
    shoot "$main" main-window-steel.png

    click "${TAB_PO[@]}"
    park_pointer
    shoot "$main" main-window.png

    shoot_dialog "${TOOL_SETTINGS[@]}" settings.png
    shoot_dialog "${TOOL_HELP[@]}" help.png
    shoot_dialog "${TOOL_HELP[@]}" help-technical.png "${HELP_ITEM_TECHNICAL[@]}"
    shoot_dialog "${TOOL_ABOUT[@]}" about.png
    # The sizing window with the main window's flow and length, a row chosen and its curves.
    shoot_dialog "${TOOL_SIZING[@]}" sizing.png "${SIZING_ROW[@]}"
    # Paper, whatever the desktop's colours: taken once.
    [ "${REPORT:-0}" = 1 ] && shoot_report 1 report
    stop_program
}

# A small line as a list file keeps it: four nodes fed from a reservoir, a valve closing at the outlet in 10 s, the
# third node's segment rated 10 bar under some 14 bar of static head, so it fails its class.
write_line_list() {
    cat >"$1" <<'JSON'
{
  "format": "pipeloss-list",
  "version": 2,
  "rows": [],
  "line": {
    "upstream": "reservoir", "head_start_m": "152", "pump": [], "sump_level_m": "",
    "downstream": "outlet", "flow_lps": "30", "head_end_m": "",
    "formula": "hazen_williams", "closure_time_s": "10", "support": "expansion_joints",
    "nodes": [
      {"cells": {"name": "A", "chainage_m": "0", "elevation_m": "150", "ground_m": "152"}},
      {"cells": {"name": "B", "chainage_m": "300", "elevation_m": "140", "ground_m": "142", "pipe": "di-K9-200"}},
      {"cells": {"name": "C", "chainage_m": "1200", "elevation_m": "10", "ground_m": "12.5", "pipe": "di-K9-200",
                 "rating_bar": "10", "minor_k": "1.8"},
       "fittings": [{"id": "elbow_90", "count": 2}]},
      {"cells": {"name": "D", "chainage_m": "2100", "elevation_m": "25", "ground_m": "27", "pipe": "di-K9-200"}}
    ]
  }
}
JSON
}

# take_line_pictures ENV...: the line window (line.png) with the list file's line, opened by Ctrl+L, and with REPORT=1
# the report's line page, the second after the empty pipe list's.
take_line_pictures() {
    write_line_list "$work/line.pipeloss"
    program_args=("$work/line.pipeloss")
    start_program "$@"
    program_args=()
    wait_painted "$main"
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+l
    park_pointer
    local window
    window=$(dialog_window) || { echo "the line window did not open" >&2; exit 1; }
    # The transient of so short a line is in long before the window has painted.
    shoot "$window" line.png
    xdotool windowfocus --sync "$window"
    xdotool key Escape
    xdotool windowfocus --sync "$main"
    [ "${REPORT:-0}" = 1 ] && shoot_report 2 report-line
    # The list is as it was opened: Close ends the program without a question.
    close_program
}

out=$docs
REPORT=1 take_pictures
REPORT=1 take_line_pictures
# The GTK platform theme hands the desktop's dark palette to the Fusion style the program keeps.
out=$docs/dark
REPORT=0 take_pictures QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
REPORT=0 take_line_pictures QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
