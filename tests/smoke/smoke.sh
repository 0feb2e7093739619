#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end smoke test: starts the real kalmero on a private Xvfb display, finds its window by
# its title, checks its size and that it stays up, opens the About box, the full-screen view
# of a picture and the whole-batch preview once, then ends it through the menu "Quitter".
# KALMERO_SMOKE_SHOT=file.png keeps a screenshot of the batch preview (ImageMagick's import).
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
# The undo journals of this run, never the user's own.
export XDG_STATE_HOME="$work/state"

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

# Waits until no window has this title; false when one is still there after 5 seconds.
window_gone() {
    for _ in $(seq 50); do
        xdotool search --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# The About box: "A propos" is the last entry of the Aide menu.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+i
sleep 0.5
xdotool key Up Return
about=$(timeout 10 xdotool search --sync --name '^À propos de Kalmero$' | head -n1)
[ -n "$about" ] || { echo "FAIL: the About box did not open"; cat "$work/kalmero.log"; exit 1; }
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Escape
window_gone '^À propos de Kalmero$' || { echo "FAIL: Escape did not close the About box"; exit 1; }

# The full-screen view: a 2 x 2 BMP alone in a folder, reached through the folder list (which
# starts at the root of the working folder's volume), selected with a click in the file list,
# shown with a click on the preview box.
mkdir "$work/photos"
printf 'BMF\0\0\0\0\0\0\0\066\0\0\0\050\0\0\0\002\0\0\0\002\0\0\0\001\0\030\0\0\0\0\0\020\0\0\0\023\013\0\0\023\013\0\0\0\0\0\0\0\0\0\0' \
    >"$work/photos/vue.bmp"
printf '\377\0\0\0\377\0\0\0\0\0\377\377\377\377\0\0' >>"$work/photos/vue.bmp"
client_y=$((Y + menu_bar))
# Twips to pixels at 96 dpi: the folder tree at 240,1320, the file list at 240,3120, the preview box
# at 3600,840.
xdotool mousemove $((X + 100)) $((client_y + 92)) click 1
sleep 0.3
mount=$(df --output=target "$work" | tail -n1)
relative="${work#"$mount"}/photos"
relative="${relative#/}"
for part in ${relative//\// }; do
    xdotool type --delay 20 "$part"
    xdotool key Return
    sleep 0.5
done
xdotool mousemove $((X + 40)) $((client_y + 214)) click 1
sleep 0.5
xdotool mousemove $((X + 340)) $((client_y + 100)) click 1
view=$(timeout 10 xdotool search --sync --name '^Visualisation Ruzored Aza$' | head -n1)
[ -n "$view" ] || { echo "FAIL: the full-screen view did not open"; import -window root /tmp/smoke-fail.png 2>/dev/null; cat "$work/kalmero.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$view" | sed 's/^/VIEW_/')"
[ "$VIEW_WIDTH" -eq 1280 ] && [ "$VIEW_HEIGHT" -eq 1024 ] ||
    { echo "FAIL: the full-screen view is ${VIEW_WIDTH}x${VIEW_HEIGHT}"; exit 1; }
xdotool mousemove 640 512 click 1
window_gone '^Visualisation Ruzored Aza$' || { echo "FAIL: a click did not close the view"; exit 1; }

# The whole-batch preview of the picture still selected: F7 opens it, its "Fermer" (Escape)
# closes it and nothing is renamed.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" F7
batch=$(timeout 10 xdotool search --sync --name '^Aperçu du lot$' | head -n1)
[ -n "$batch" ] || { echo "FAIL: F7 did not open the batch preview"; cat "$work/kalmero.log"; exit 1; }
[ -n "${KALMERO_SMOKE_SHOT:-}" ] && import -window root "$KALMERO_SMOKE_SHOT" 2>/dev/null
xdotool windowfocus --sync "$batch" 2>/dev/null || true
xdotool key Escape
window_gone '^Aperçu du lot$' || { echo "FAIL: Escape did not close the batch preview"; exit 1; }
[ -f "$work/photos/vue.bmp" ] || { echo "FAIL: the batch preview changed a name"; exit 1; }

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
echo "PASS: window ${WIDTH}x${HEIGHT} stayed up, showed the About box, the full-screen" \
    "view and the batch preview, and closed through the menu"
