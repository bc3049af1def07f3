#!/usr/bin/env bash
# Applies .clang-format to the project's C++ files; with --check only reports files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format ok: ${#files[@]} files"
else
  clang-format -i "${files[@]}"
fi
