#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop needs: the program with
# its help file beside it, the link on PATH, the desktop entry and the icons.
# Usage: install.sh <build folder> <cmake>
set -u
build="$1"
cmake="${2:-cmake}"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
[ -x "$prefix/lib/kalmero/kalmero" ] || fail "no program in lib/kalmero"
[ -s "$prefix/lib/kalmero/Kalmero.html" ] || fail "no help file beside the program"
[ "$(readlink -f "$prefix/bin/kalmero")" = "$(readlink -f "$prefix/lib/kalmero/kalmero")" ] ||
    fail "bin/kalmero does not lead to the program"
[ -s "$build/src/Kalmero.html" ] || fail "no help file beside the built program"
desktop="$prefix/share/applications/kalmero.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Categories=Utility;FileTools;' "$desktop" || fail "desktop entry categories"
grep -qx 'Exec=kalmero %f' "$desktop" || fail "desktop entry command"
grep -qx 'MimeType=inode/directory;' "$desktop" || fail "desktop entry folder type"
grep -qx 'Icon=kalmero' "$desktop" || fail "desktop entry icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kalmero.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    # The PNG header holds the width and height as 32-bit big-endian numbers at offset 16.
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dimensions" = "$expected" ] || fail "${size}x${size} icon is not that size"
done
# The help file describes every command of the menus.
for command in "Ouvrir" "Visualisation plein écran" "Cachés / Système" "Change le nom" \
    "Change l'extension" "Change heure et date" "Change attributs" \
    "Pré-visualisation changement" "Remplace par Texte" "Remplace par autre Extension" \
    "Infos système" "Propriétés"; do
    grep -qF "$command" "$prefix/lib/kalmero/Kalmero.html" || fail "help does not mention $command"
done
echo "PASS: installed layout"
