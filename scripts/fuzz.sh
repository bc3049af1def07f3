#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for N seconds (default 60)
# on a copy of its seed corpus; fails if any target crashes. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh clang libclang-rt-14-dev

# Only the targets: no tests, benchmarks or install rules. -O1 fuzzes faster than -O0;
# Debug keeps Qt's own range checks in the inline code the targets compile.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DPIPELOSS_FUZZ=ON -DPIPELOSS_WARNINGS_AS_ERRORS=ON \
  -DPIPELOSS_BUILD_TESTS=OFF -DPIPELOSS_BUILD_BENCHMARKS=OFF -DPIPELOSS_INSTALL=OFF >/dev/null
targets=(fuzz_coefficientfile fuzz_storedform fuzz_numberfields fuzz_listfile fuzz_linefile)
cmake --build build-fuzz --target "${targets[@]}"

# Each byte of the window's target is a key stroke or more: shorter inputs, more of them.
declare -A options=(
  [fuzz_coefficientfile]="-max_len=4096"
  [fuzz_storedform]="-max_len=4096"
  [fuzz_numberfields]="-max_len=512"
  [fuzz_listfile]="-max_len=8192"
  [fuzz_linefile]="-max_len=4096"
)

supp="$PWD/tests"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

# The committed corpus stays as it is; new inputs go to a temporary copy. libFuzzer's progress
# lines stay in the log; a crash prints the rest of it and keeps the input.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crashes="$PWD/build-fuzz/crashes"
failed=()
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/out"
  cp tests/fuzz/corpus/"$target"/* "$work/$target/corpus/"
  log="$work/$target/log"
  if (cd "$work/$target" && "$OLDPWD/build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" \
        -timeout=10 ${options[$target]} -print_final_stats=1 -artifact_prefix="$work/$target/out/" corpus) \
        >"$log" 2>&1; then
    echo "$target: $(grep -E '^Done' "$log")"
  else
    failed+=("$target")
    grep -vE '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED|RELOAD)' "$log" >&2 || true
    mkdir -p "$crashes/$target"
    cp "$log" "$work/$target/out/"* "$crashes/$target/" 2>/dev/null || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: ${failed[*]} crashed; inputs and logs kept in $crashes" >&2
  exit 1
fi
