#!/usr/bin/env bash
# Installs what is missing, builds and makes the Debian package build/pipeloss_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
(cd build && cpack -G DEB)
