#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UBSan in build-asan and runs them headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang libclang-rt-14-dev

# clang: GCC 12's bounds check reads an unset index in "(this->*table[i])()" and reports it.
# Only what ctest runs: no benchmarks, no install rules; -O0 builds quickest.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DPIPELOSS_SANITIZE=ON -DPIPELOSS_WARNINGS_AS_ERRORS=ON \
  -DPIPELOSS_BUILD_TESTS=ON -DPIPELOSS_BUILD_BENCHMARKS=OFF -DPIPELOSS_INSTALL=OFF "$@" >/dev/null
cmake --build build-asan

# Any report ends the process with a failure code, so ctest fails the test that made it.
supp="$PWD/tests"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:detect_invalid_pointer_pairs=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" 2>&1 | tee "$log" || status=$?
# A report from a process whose exit code nobody checks would still be printed: fail on it too.
if grep -Eq 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
  echo "sanitize.sh: sanitizer report in the test output" >&2
  status=1
fi
exit "$status"
