# A private X server on a free display, for sourcing by the scripts that need a real window.
# shellcheck shell=bash

# start_private_xvfb DIR: starts Xvfb (1280x1024x24) with its files in DIR, exports DISPLAY and
# sets XVFB_PID; returns non-zero when no server came up within 20 s.
start_private_xvfb() {
    local dir=$1 i
    local number_file=$dir/xvfb.display
    : >"$number_file"
    # -displayfd lets the server take the first free display itself, so parallel runs never collide.
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$number_file" >"$dir/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for ((i = 0; i < 400; i++)); do
        if [ -s "$number_file" ]; then
            DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
            export DISPLAY
            return 0
        fi
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    stop_private_xvfb
    return 1
}

stop_private_xvfb() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    fi
    return 0
}
