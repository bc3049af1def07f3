#!/usr/bin/env bash
# Runs a test program (arguments: the program and its own arguments) on the X11 platform under a private X
# server: there a line edit binds the editing keys of X11 (Ctrl+E is "end of line"), which the offscreen platform
# leaves unbound. Skipped without Xvfb.
set -uo pipefail

readonly SKIP=77 # SKIP_RETURN_CODE in tests/CMakeLists.txt

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 TEST_EXECUTABLE [TEST_ARGUMENTS...]" >&2
    exit 2
fi
if ! command -v Xvfb >/dev/null; then
    echo "skipped: Xvfb is not installed (apt-get install xvfb)"
    exit $SKIP
fi

work=$(mktemp -d)
cleanup() {
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=tests/e2e/xvfb.sh
source "$(dirname "$0")/xvfb.sh"
start_private_xvfb "$work" || exit 1
# The desktop's own platform theme would bring its own key bindings; the generic one is X11's.
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= "$@"
