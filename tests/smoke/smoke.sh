#!/bin/bash
# End-to-end smoke test: starts the real kalmero on a private Xvfb display, finds its window by
# its title, checks its size and that it stays up, then ends it through the menu "Quitter".
# Usage: smoke.sh /path/to/kalmero
set -u
program="$1"
skip=77

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $skip; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display and writes its number once the server is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=":$(head -n1 "$work/display")"
[ "$display" != ":" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY="$display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

(cd "$work" && exec "$program") >"$work/kalmero.log" 2>&1 &
app=$!

window=$(timeout 20 xdotool search --sync --name '^Kalmero$' | head -n1)
[ -n "$window" ] || { echo "FAIL: no window titled Kalmero"; cat "$work/kalmero.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

# 9480 x 6510 twips at 96 dpi is 632 x 434 pixels below the menu bar.
expected_width=632
expected_client_height=434
menu_bar=$((HEIGHT - expected_client_height))
if [ "$WIDTH" -ne "$expected_width" ] || [ "$menu_bar" -lt 15 ] || [ "$menu_bar" -gt 40 ]; then
    echo "FAIL: window is ${WIDTH}x${HEIGHT}, expected ${expected_width} wide and" \
        "${expected_client_height} high plus a menu bar"
    exit 1
fi

sleep 2
kill -0 "$app" 2>/dev/null || { echo "FAIL: kalmero ended by itself"; cat "$work/kalmero.log"; exit 1; }

# "Quitter" is the last entry of the Fichier menu: Up from the first entry wraps to it.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+f
sleep 0.5
xdotool key Up Return
for _ in $(seq 50); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "FAIL: kalmero did not end through Fichier > Quitter"
    exit 1
fi
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || { echo "FAIL: kalmero exited with $status"; cat "$work/kalmero.log"; exit 1; }
echo "PASS: window ${WIDTH}x${HEIGHT} stayed up and closed through the menu"
