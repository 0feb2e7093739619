#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program in a desktop session of its own: a private Xvfb display, a private D-Bus
# session bus (which starts the accessibility bus on demand) and Qt on the xcb platform, so
# completion, focus, pop-ups and the accessibility tree behave as on a user's desktop.
# Usage: xsession.sh [--atspi] PROGRAM [ARGUMENTS...]
# --atspi: the program reads the accessibility tree through python3 and the Atspi bindings.
# Exits 77 (skipped) when a tool the session needs is not installed.
set -u
skip=77
atspi=false
if [ "${1:-}" = --atspi ]; then
    atspi=true
    shift
fi

tools=(Xvfb xdotool dbus-run-session)
$atspi && tools+=(/usr/libexec/at-spi-bus-launcher)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done
if $atspi; then
    # The Debian interpreter holds the Debian bindings, whatever python3 comes first in PATH.
    python=/usr/bin/python3
    [ -x "$python" ] || python=$(command -v python3) ||
        { echo "SKIP: python3 is not installed"; exit $skip; }
    "$python" -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null ||
        { echo "SKIP: the Atspi bindings for python3 are not installed"; exit $skip; }
    export KALMERO_TEST_PYTHON="$python"
fi

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display and writes its number once the server is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export NO_AT_BRIDGE=0
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

dbus-run-session -- "$@"
