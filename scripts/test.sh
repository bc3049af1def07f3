#!/usr/bin/env bash
# Installs what is missing, then builds and runs everything headless: the tests of the Turkish and
# the English program (warnings as errors), the sanitizer suite, 20 s of each fuzz target, the
# format check and clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
# poppler-utils reads the report's PDF back; LibreOffice Calc (without its windows) opens the CSV export.
scripts/setup.sh xvfb xdotool x11-apps x11-utils openbox imagemagick libbenchmark-dev clang libclang-rt-14-dev \
  clang-format clang-tidy poppler-utils libreoffice-calc-nogui

echo "== Turkish program"
scripts/build.sh -DPIPELOSS_WARNINGS_AS_ERRORS=ON
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== English program"
cmake -S . -B build-en -G Ninja -DENGLISH_TEXTS=ON -DPIPELOSS_WARNINGS_AS_ERRORS=ON \
  -DPIPELOSS_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-en
QT_QPA_PLATFORM=offscreen ctest --test-dir build-en --output-on-failure -j "$(nproc)"

echo "== Sanitizers"
scripts/sanitize.sh

echo "== Fuzzing"
scripts/fuzz.sh 20

echo "== Static checks"
scripts/format.sh --check
BUILD_DIR=build scripts/tidy.sh
