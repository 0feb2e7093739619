#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built folder and checks it the way a distribution does:
# lintian with no error and no warning, the software-centre metadata and the desktop entry
# valid, and the packaged program answering --version and --help without a display.
# Installs lintian, appstream and desktop-file-utils when missing.
# Usage: check-package.sh <build folder>
set -euo pipefail
build="$(cd "${1:?Usage: check-package.sh <build folder>}" && pwd)"
id=io.github.kalmero.Kalmero

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for tool in lintian:lintian appstreamcli:appstream desktop-file-validate:desktop-file-utils; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

rm -f "$build"/kalmero_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/kalmero_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "FAIL: cpack made no package"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
echo "Package: $deb"

# Errors and warnings fail; the informational tags are shown so that cheap ones get fixed.
lintian_options=(--display-info --fail-on error,warning)
[ "$(id -u)" -ne 0 ] || lintian_options+=(--allow-root)
report=$(lintian "${lintian_options[@]}" "$deb") || { echo "$report"; echo "FAIL: lintian"; exit 1; }
[ -z "$report" ] || echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian reports an error or a warning"
    exit 1
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
# The metadata alone, then with the tree: its launchable and icon must be there.
for validate in "validate --no-net $root/usr/share/metainfo/$id.metainfo.xml" \
    "validate-tree --no-net $root"; do
    # shellcheck disable=SC2086 # the words of the command
    metainfo=$(appstreamcli $validate) || { echo "$metainfo"; echo "FAIL: appstreamcli $validate"; exit 1; }
    if grep -q '^ *[EW]: ' <<<"$metainfo"; then
        echo "$metainfo"
        echo "FAIL: appstreamcli $validate reports an error or a warning"
        exit 1
    fi
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" ||
    { echo "FAIL: desktop-file-validate"; exit 1; }

# What a package's smoke test calls: no display is needed for either.
program="$root/usr/bin/kalmero"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)" = "Kalmero $version" ] ||
    { echo "FAIL: kalmero --version"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help | grep -q '^Utilisation : kalmero ' ||
    { echo "FAIL: kalmero --help"; exit 1; }
echo "PASS: package $(basename "$deb")"
