#!/usr/bin/env bash
# End to end as a user: the built program (argument 1) under a private X server, typed into with xdotool.
set -uo pipefail

readonly SKIP=77 # SKIP_RETURN_CODE in tests/CMakeLists.txt
# Window coordinates of the controls the user touches.
readonly FLOW_AT=(230 376) CLOSE_AT=(733 476) PIPE_ROW_AT=(200 557)
# The results group box and the pipe list, x y w h.
readonly RESULTS=(330 336 340 153) LIST=(16 512 758 148)

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 PIPELOSS_EXECUTABLE" >&2
    exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (apt-get install xvfb xdotool)"
        exit $SKIP
    fi
done
look=1
if ! command -v xwd >/dev/null || [ ! -x /usr/bin/convert ]; then
    echo "note: xwd or ImageMagick is missing, the results area is not looked at"
    look=0
fi

work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill -9 "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=tests/e2e/xvfb.sh
source "$here/xvfb.sh"
mkdir -p "$work/xvfb" "$work/cwd" "$work/runtime"
chmod 700 "$work/runtime"
start_private_xvfb "$work/xvfb" || fail "no X server"
echo "X server on $DISPLAY"

# A fresh, empty working directory: the program must not leave a coefficient file in it.
# The toolkit's own options must change nothing: a mirrored window would take the clicks
# below elsewhere, and another title would not be found.
cd "$work/cwd" || fail "no working directory"
# Its data and settings (the list kept after every change, recent files) go to the work folder.
mkdir -p "$work/data" "$work/config"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
    "$exe" -reverse -qwindowtitle Other >"$work/app.log" 2>&1 &
app_pid=$!

# The main window's title starts "pipeloss - " in every text table; the splash has no such title.
wid=
for ((i = 0; i < 30; i++)); do
    wid=$(timeout 2 xdotool search --sync --onlyvisible --name '^pipeloss - ' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; fail "the program ended before its window appeared"; }
done
[ -n "$wid" ] || { cat "$work/app.log" >&2; fail "the main window did not appear within 60 s"; }
echo "main window $wid: $(xdotool getwindowname "$wid")"

geometry=$(xdotool getwindowgeometry --shell "$wid")
size=$(printf "%s\n" "$geometry" | sed -n "s/^WIDTH=//p;s/^HEIGHT=//p" | paste -sd x)
[ "$size" = 790x676 ] || fail "client area $size, expected 790x676"
echo "client area $size"

# An area (x y w h) of the window as raw pixels into file $5.
area_shot() {
    xwd -silent -id "$wid" | /usr/bin/convert xwd:- -crop "$3x$4+$1+$2" +repage rgb:"$5"
}
results_shot() { area_shot "${RESULTS[@]}" "$1"; }
list_shot() { area_shot "${LIST[@]}" "$1"; }

# Waits for the first paint: a freshly mapped window is one flat colour until then.
if [ $look = 1 ]; then
    for ((i = 0; i < 100; i++)); do
        colours=$(xwd -silent -id "$wid" | /usr/bin/convert xwd:- -format '%k' info: 2>/dev/null)
        [ "${colours:-0}" -gt 10 ] && break
        sleep 0.1
    done
    sleep 0.5
    results_shot "$work/before.rgb" || fail "no screenshot"
    list_shot "$work/list_before.rgb" || fail "no screenshot"
else
    sleep 2
fi

click_at() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.3
}

# Waits up to 10 s for the area shot by $4 to differ from the shot in $1, then keeps the new one in $2.
wait_change() {
    local i
    for ((i = 0; i < 100; i++)); do
        "$4" "$2" || fail "no screenshot"
        cmp -s "$1" "$2" || return 0
        sleep 0.1
    done
    fail "the $3"
}
wait_results_change() { wait_change "$1" "$2" "results area did not change after $3" results_shot; }

timeout 20 xdotool windowfocus --sync "$wid" || fail "cannot focus the main window"
# The keyboard alone: the flow field has the focus at start, Tab leads to the length,
# Return lists the pipe. A flow alone gives the gradient and the velocity; the length
# adds the total head loss.
xdotool type --delay 60 '12.5'
if [ $look = 1 ]; then
    wait_results_change "$work/before.rgb" "$work/flow.rgb" "typing a flow"
    echo "the results area changed after the flow"
fi
xdotool key --delay 60 Tab
xdotool type --delay 60 '1000'
if [ $look = 1 ]; then
    wait_results_change "$work/flow.rgb" "$work/length.rgb" "typing a length"
    echo "the results area changed after the length"
fi
xdotool key --delay 60 Return
if [ $look = 1 ]; then
    wait_change "$work/list_before.rgb" "$work/list_added.rgb" "pipe list did not change after Return" list_shot
    echo "the pipe list changed after Return"
fi

# The mouse: a click into the flow field, then everything in it selected and typed over.
click_at "${FLOW_AT[@]}"
xdotool key --delay 60 ctrl+a
xdotool type --delay 60 '.5'
if [ $look = 1 ]; then
    wait_results_change "$work/length.rgb" "$work/flow2.rgb" "typing over the flow"
    echo "the results area changed after typing over the flow"
fi

# The listed pipe is not saved: Close asks first, and Escape (cancel) keeps the window and the list.
visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | sort; }
before_close=$(visible_windows)
click_at "${CLOSE_AT[@]}"
question=
for ((i = 0; i < 100; i++)); do
    question=$(comm -13 <(printf '%s\n' "$before_close") <(visible_windows) | head -1)
    [ -n "$question" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program closed with an unsaved pipe in its list"
    sleep 0.1
done
[ -n "$question" ] || fail "no question appeared on closing with an unsaved pipe"
echo "closing with an unsaved pipe asks: $(xdotool getwindowname "$question")"
timeout 20 xdotool windowfocus --sync "$question" || fail "cannot focus the question"
xdotool key --delay 60 Escape
for ((i = 0; i < 50; i++)); do
    visible_windows | grep -qx "$question" || break
    sleep 0.1
done
visible_windows | grep -qx "$question" && fail "Escape did not close the question"
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the program closed although the question was cancelled"
echo "cancelling keeps the program open"

# The pipe removed by the keyboard (a click on its row, Delete), the list is empty and Close is silent.
click_at "${PIPE_ROW_AT[@]}"
xdotool key --delay 60 Delete
sleep 0.5
click_at "${CLOSE_AT[@]}"
status=
for ((i = 0; i < 300; i++)); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        status=$?
        app_pid=
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end within 30 s of clicking Close"
[ "$status" = 0 ] || { cat "$work/app.log" >&2; fail "exit code $status"; }
[ ! -e "$work/cwd/rf3.dat" ] || fail "rf3.dat was created in the working directory"
echo "PASS"
