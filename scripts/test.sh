#!/usr/bin/env bash
# Installs what is missing, then builds and runs everything headless: one build (warnings as errors)
# whose tests run in Turkish and again in English, the sanitizer suite, 20 s of each fuzz target,
# the format check and clang-tidy.
set -euo pipefail
cd "$(dirname "$0")/.."
# poppler-utils reads the report's PDF back; LibreOffice Calc (without its windows) opens the CSV export.
scripts/setup.sh xvfb xdotool x11-apps x11-utils openbox imagemagick libbenchmark-dev clang libclang-rt-14-dev \
  clang-format clang-tidy poppler-utils libreoffice-calc-nogui

echo "== The program in Turkish"
scripts/build.sh -DPIPELOSS_WARNINGS_AS_ERRORS=ON
QT_QPA_PLATFORM=offscreen PIPELOSS_LANGUAGE=tr ctest --test-dir build --output-on-failure -j "$(nproc)"

# The same build chosen to speak English as a user chooses it. The package test starts the packaged
# program in both languages itself, so it runs once.
echo "== The same program in English"
QT_QPA_PLATFORM=offscreen PIPELOSS_LANGUAGE=en ctest --test-dir build --output-on-failure -j "$(nproc)" \
  -E '^package$'

echo "== Sanitizers"
scripts/sanitize.sh

echo "== Fuzzing"
scripts/fuzz.sh 20

echo "== Static checks"
scripts/format.sh --check
BUILD_DIR=build scripts/tidy.sh
