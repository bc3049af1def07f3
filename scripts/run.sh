#!/usr/bin/env bash
# Installs what is missing, builds and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "pipeloss is built (build/pipeloss) but there is no display to show it on:" >&2
  echo "run this from a desktop session, or set DISPLAY (for example under Xvfb)." >&2
  exit 1
fi
exec build/pipeloss
