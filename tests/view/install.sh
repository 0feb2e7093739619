#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop and a distribution need:
# the program with its help file beside it, the link on PATH, the desktop entry, the icons and
# the software-centre metadata under one id, the manual page, the licence terms and changelog.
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
id=io.github.kalmero.Kalmero
desktop="$prefix/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -qx 'Categories=Utility;FileTools;' "$desktop" || fail "desktop entry categories"
grep -qx 'Exec=kalmero %f' "$desktop" || fail "desktop entry command"
grep -qx 'MimeType=inode/directory;' "$desktop" || fail "desktop entry folder type"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -s "$icon" ] || fail "no ${size}x${size} icon"
    # The PNG header holds the width and height as 32-bit big-endian numbers at offset 16.
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dimensions" = "$expected" ] || fail "${size}x${size} icon is not that size"
done
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no software-centre metadata"
grep -qF "<id>$id</id>" "$metainfo" || fail "metadata id"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metadata does not launch the desktop entry"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
fi
manual="$prefix/share/man/man1/kalmero.1.gz"
gzip -t "$manual" 2>/dev/null || fail "no compressed manual page"
for text in '\-\-help' '\-\-version' 'RÉPERTOIRE' '/lib/kalmero/Kalmero.html'; do
    gzip -dc "$manual" | grep -qF "$text" || fail "manual page does not mention $text"
done
doc="$prefix/share/doc/kalmero"
head -1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not in the machine-readable format"
gzip -dc "$doc/changelog.gz" 2>/dev/null | head -1 | grep -q '^kalmero (2\.1\.0) ' ||
    fail "changelog does not begin with this version"
# The help file describes every command of the menus.
for command in "Ouvrir" "Visualisation plein écran" "Cachés / Système" "Change le nom" \
    "Change l'extension" "Change heure et date" "Change attributs" \
    "Pré-visualisation changement" "Remplace par Texte" "Remplace par autre Extension" \
    "Infos système" "Propriétés"; do
    grep -qF "$command" "$prefix/lib/kalmero/Kalmero.html" || fail "help does not mention $command"
done
echo "PASS: installed layout"
