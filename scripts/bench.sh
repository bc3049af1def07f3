#!/usr/bin/env bash
# Builds the benchmarks and prints one markdown table of start-up, peak memory, keystroke, list, line and line window
# cost against targets.
# Start-up and memory are compared with a bare Qt Widgets window and with the floor (bench/startup_floor.cpp): the
# bare window plus what the program cannot start without; the target is 1.15 × the floor.
# RUNS (start-ups per program and platform, default 15) and BUILD_DIR (default build-bench) override.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${BUILD_DIR:-build-bench}
runs=${RUNS:-15}
if ! [[ $runs =~ ^[0-9]+$ ]] || [ "$runs" -lt 10 ]; then
    echo "RUNS must be a number of at least 10" >&2
    exit 2
fi

scripts/setup.sh libbenchmark-dev >&2
cmake -S . -B "$build" -G Ninja -DPIPELOSS_BUILD_BENCHMARKS=ON >/dev/null
targets=(bench_startup bench_startup_pipeloss bench_startup_bare bench_startup_floor)
keystroke=0
# Without Google Benchmark the build has no keystroke target (bench/CMakeLists.txt).
if cmake --build "$build" --target help | grep -q '^bench_keystroke:'; then
    keystroke=1
    targets+=(bench_keystroke bench_sweep bench_sizing bench_listadd bench_line bench_linekeystroke)
fi
cmake --build "$build" --target "${targets[@]}" >&2
bench=$root/$build/bench

work=$(mktemp -d)
cleanup() {
    stop_private_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# shellcheck source=tests/e2e/xvfb.sh
source tests/e2e/xvfb.sh
mkdir -p "$work/cwd" "$work/xvfb" "$work/runtime"
chmod 700 "$work/runtime"
# A fresh working directory, so no coefficient file changes what start-up does.
cd "$work/cwd"
export XDG_RUNTIME_DIR=$work/runtime

# Prints "program median min max kib runs" per program; the three take turns.
startup() {
    echo "start-up, $1: $runs runs each" >&2
    QT_QPA_PLATFORM=$1 "$bench/bench_startup" "$runs" "$bench/bench_startup_pipeloss" "$bench/bench_startup_bare" \
        "$bench/bench_startup_floor" 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
}

startup offscreen >"$work/offscreen.txt"
xvfb_note=
if ! command -v Xvfb >/dev/null; then
    xvfb_note="skipped: Xvfb is not installed"
elif start_private_xvfb "$work/xvfb"; then
    startup xcb >"$work/xcb.txt"
    stop_private_xvfb
else
    xvfb_note="skipped: Xvfb did not start"
fi

if [ $keystroke = 1 ]; then
    echo "per keystroke: Google Benchmark, offscreen" >&2
    QT_QPA_PLATFORM=offscreen "$bench/bench_keystroke" --benchmark_repetitions=10 \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/keystroke.json" \
        --benchmark_out_format=json >&2 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
    echo "sizing sweep of the catalogue: Google Benchmark" >&2
    "$bench/bench_sweep" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/sweep.json" --benchmark_out_format=json >&2 2>>"$work/programs.log" ||
        { cat "$work/programs.log" >&2; exit 1; }
    echo "sizing window, one keystroke: Google Benchmark, offscreen" >&2
    QT_QPA_PLATFORM=offscreen "$bench/bench_sizing" --benchmark_repetitions=10 \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/sizing.json" \
        --benchmark_out_format=json >&2 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
    echo "a row added to a 20 000-row list: Google Benchmark, offscreen" >&2
    QT_QPA_PLATFORM=offscreen "$bench/bench_listadd" --benchmark_repetitions=10 \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/listadd.json" \
        --benchmark_out_format=json >&2 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
    echo "a whole line, steady and transient: Google Benchmark" >&2
    "$bench/bench_line" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        --benchmark_out="$work/line.json" --benchmark_out_format=json >&2 2>>"$work/programs.log" ||
        { cat "$work/programs.log" >&2; exit 1; }
    echo "line window, one keystroke with a transient beside it: Google Benchmark, offscreen" >&2
    QT_QPA_PLATFORM=offscreen "$bench/bench_linekeystroke" --benchmark_repetitions=10 \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/linekeystroke.json" \
        --benchmark_out_format=json >&2 2>>"$work/programs.log" || { cat "$work/programs.log" >&2; exit 1; }
fi

# Median real and CPU time in µs of one benchmark's repetitions in a Google Benchmark JSON file.
keystroke_us() {
    awk -v want="\"$1_median\"" '
        /"name":/ { split($0, a, ": "); name = a[2]; sub(/,$/, "", name) }
        name == want && /"real_time":/ { split($0, a, ": "); real = a[2] + 0 }
        name == want && /"cpu_time":/ { split($0, a, ": "); cpu = a[2] + 0 }
        name == want && /"time_unit":/ {
            split($0, a, ": "); unit = a[2]; gsub(/[",]/, "", unit)
            scale = unit == "ns" ? 1e-3 : unit == "us" ? 1 : unit == "ms" ? 1e3 : 1e6
            printf "%.2f %.2f\n", real * scale, cpu * scale; found = 1; exit
        }
        END { if (!found) print "- -" }' "$2"
}

met() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "yes" : "**no**") }'; }

# Start-up and memory against the floor, on both platforms.
floor_target=1.15

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# Two rows, start-up and peak memory, for one platform.
startup_rows() {
    local label=$1 file=$2
    if [ ! -s "$file" ]; then
        echo "| start-up, $label | — | — | — | — | — | ≤ $floor_target × floor | $xvfb_note |"
        echo "| peak memory, $label | — | — | — | — | — | ≤ $floor_target × floor | $xvfb_note |"
        return
    fi
    read -r _ p_med p_min _ p_kib _ < <(grep '^bench_startup_pipeloss ' "$file")
    read -r _ b_med b_min _ b_kib n < <(grep '^bench_startup_bare ' "$file")
    read -r _ f_med f_min _ f_kib _ < <(grep '^bench_startup_floor ' "$file")
    local to_floor mem_to_floor
    to_floor=$(ratio "$p_med" "$f_med")
    mem_to_floor=$(ratio "$p_kib" "$f_kib")
    echo "| start-up, $label (median of $n; min) | $p_med ms ($p_min) | $b_med ms ($b_min) | $f_med ms ($f_min) |" \
        "$(ratio "$p_med" "$b_med") × | $to_floor × | ≤ $floor_target × floor | $(met "$to_floor" "$floor_target") |"
    echo "| peak memory, $label (VmHWM) | $(mib "$p_kib") MiB | $(mib "$b_kib") MiB | $(mib "$f_kib") MiB |" \
        "$(ratio "$p_kib" "$b_kib") × | $mem_to_floor × | ≤ $floor_target × floor | $(met "$mem_to_floor" "$floor_target") |"
}

# A row of one timed benchmark: no bare or floor counterpart, so the ratio column holds the share of the target.
timed_row() {
    local label=$1 file=$2 name=$3 target=$4 what=$5
    if [ $keystroke = 0 ] || [ ! -s "$file" ]; then
        echo "| $label | not built: Google Benchmark (libbenchmark-dev) is missing | — | — | — | — | — | — |"
        return
    fi
    local real cpu
    read -r real cpu < <(keystroke_us "$name" "$file")
    if [ "$real" = - ]; then
        echo "| $label | failed: see the benchmark's messages above | — | — | — | — | — | — |"
    elif [ "$target" = - ]; then
        echo "| $label | $real µs (CPU $cpu) | — | — | — | — | $what | — |"
    else
        echo "| $label | $real µs (CPU $cpu) | — | — | — | $(ratio "$real" "$target") of target | ≤ $target µs |" \
            "$(met "$real" "$target") |"
    fi
}

echo "| measure | pipeloss | bare Qt Widgets | floor | ratio to bare | ratio to floor | target | met |"
echo "|---|---|---|---|---|---|---|---|"
startup_rows offscreen "$work/offscreen.txt"
startup_rows "Xvfb" "$work/xcb.txt"

# The flow field's keystroke and its parts.
keystroke_row() { timed_row "$1" "$work/keystroke.json" "$2" "$3" "part of a keystroke"; }
keystroke_row "keystroke: flow field changed (setText → EditFlowChange), offscreen" BM_EditFlowChange -
keystroke_row "keystroke: key press in the flow field (filters, editing, handler), offscreen" BM_KeyPressInEditFlow 15
keystroke_row "calculate() alone" BM_Calculate 5
keystroke_row "result texts alone (formula and three texts, no widget)" BM_ResultTexts -

# The engine's sweep of the whole catalogue for one flow, both formulas, against 1 ms.
sweep_row() { timed_row "$1" "$work/sweep.json" "$2" "$3" "for comparison"; }
sweep_row "sizing sweep: every catalogue pipe at one flow, both formulas (engine, numbers only)" BM_CatalogueSweep 1000
sweep_row "sizing sweep and the size limits, in the order of the bores" BM_CatalogueSweepAndLimits 1000
sweep_row "every catalogue pipe computed alone, nothing shared" BM_CatalogueEachPipeAlone -

# The sizing window's table for one keystroke, all seven families and every pipe shown, against 5 ms.
sizing_row() { timed_row "$1" "$work/sizing.json" "$2" "$3" "part of a keystroke"; }
sizing_row "sizing window: flow changed, 5759 rows and the chart updated, offscreen" BM_SizingFlowChange 5000
sizing_row "sizing window: the same and the table and chart repainted" BM_SizingFlowChangeAndPaint 5000
sizing_row "sizing table's model alone (both formulas, limits, rows, dataChanged)" BM_SizingModelUpdate -

# A row added to a list of 20 000 pipes, the session file written on its own thread, against 20 ms.
listadd_row() { timed_row "$1" "$work/listadd.json" "$2" "$3" "part of a click"; }
listadd_row "pipe list: a row added to 20 000 rows (grid, sum, session file handed over), offscreen" \
    BM_AddRowTo20000Rows 20000
listadd_row "pipe list: the same, the events that follow (the list's copy for the session file) and the repaint" \
    BM_AddRowTo20000RowsAndPaint 20000

# A whole line through the engine: 200 segments steady against 0.2 ms, 20 km transient against 100 ms.
line_row() { timed_row "$1" "$work/line.json" "$2" "$3" "for comparison"; }
line_row "line: steady profile, 200 segments, given flow" BM_SteadyProfile200Segments 200
line_row "line: the same ending in a tank, its capacity found" BM_SteadyCapacity200Segments -
line_row "line: water hammer, 20 km in 40 segments, 5 s closure" BM_Transient20km40Segments 100000

# The line window's keystroke in the nodes table, 200 segments, the water hammer computed beside it, against 5 ms; its
# steady profile of the typed line against 1 ms.
linekey_row() { timed_row "$1" "$work/linekeystroke.json" "$2" "$3" "part of a keystroke"; }
linekey_row "line window: steady profile of 200 typed segments (read, resolved and profiled)" \
    BM_LineWindowSteadyProfile 1000
linekey_row "line window: an elevation committed in the nodes table, 200 segments, transient beside it, offscreen" \
    BM_LineElevationSetData 5000
linekey_row "line window: the same typed in the cell and Return, the events that follow and the repaint" \
    BM_LineElevationReturnAndPaint 5000
