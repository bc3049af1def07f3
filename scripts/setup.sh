#!/usr/bin/env bash
# Installs the Debian packages pipeloss needs to build and test, only those missing.
set -euo pipefail

# qt6-translations-l10n: the toolkit's own words (context menus, dialog buttons) in Turkish at run time.
packages=(build-essential cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n libgl-dev libxcb1-dev nettle-dev libzstd-dev fonts-dejavu-core
  desktop-file-utils appstream shared-mime-info "$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
