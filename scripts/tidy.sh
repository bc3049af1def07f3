#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the program's own sources; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build "$build" >/dev/null   # moc and the generated sources must exist
mapfile -t files < <(git ls-files 'app/*.cpp' 'main/*.cpp' 'catalogue/*.cpp' 'settings/*.cpp' \
                                  'texts/*.cpp' 'windows/*.cpp' 'cli/*.cpp' 'core/sizing.cpp' 'tools/textgen.cpp' \
                                  'report/*.cpp' 'core/listfile.cpp' 'core/csvexport.cpp' 'core/session.cpp' \
                                  'core/report.cpp')
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 2 clang-tidy -p "$build" --quiet
echo "tidy ok: ${#files[@]} files"
