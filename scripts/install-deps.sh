#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Kalmero needs to build, run and test, when some are missing.
# Usage: install-deps.sh [run|test]
set -euo pipefail
packages=(cmake make g++ pkg-config qt6-base-dev libexiv2-dev libtag1-dev qt6-translations-l10n
    fonts-liberation2 xdg-utils)
if [ "${1:-run}" = test ]; then
    packages+=(xvfb xdotool libbenchmark-dev exiv2 dosfstools attr dbus desktop-file-utils fuse3 bindfs
        exfat-fuse exfatprogs python3 at-spi2-core python3-gi gir1.2-atspi-2.0 appstream lintian)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
