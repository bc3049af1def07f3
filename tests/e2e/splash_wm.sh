#!/usr/bin/env bash
# Under a window manager, which takes a moment to map a window, the splash is painted on the screen before the
# main window is built, in every one of 20 start-ups (argument 1: the test_splash executable).
set -uo pipefail

readonly SKIP=77 # SKIP_RETURN_CODE in tests/CMakeLists.txt
readonly RUNS=20

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 TEST_SPLASH_EXECUTABLE" >&2
    exit 2
fi
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (apt-get install xvfb openbox)"
        exit $SKIP
    fi
done

work=$(mktemp -d)
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_private_xvfb "$work" || exit 1
HOME=$work openbox >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager owns the screen once it has set its check window on the root.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

failed=0
for run in $(seq "$RUNS"); do
    if ! QT_QPA_PLATFORM=xcb "$1" paintedFirstAndGoneAfterStartUp >"$work/run.log" 2>&1; then
        echo "start-up $run of $RUNS:"
        cat "$work/run.log"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "the splash was painted before the main window in all $RUNS start-ups"
exit "$failed"
