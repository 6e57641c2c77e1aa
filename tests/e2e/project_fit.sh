#!/usr/bin/env bash
# The project window on a 1366 x 768 laptop screen under a real window manager (openbox): with
# the sample building open, the window and its frame lie wholly inside the screen, and the
# table's horizontal scroll bar reaches its last column. A screenshot of the whole screen is
# kept in OUTPUT-FOLDER.
# Usage: project_fit.sh PROGRAM X11-CLOSE SAMPLE OUTPUT-FOLDER
set -euo pipefail
program=$(realpath "$1")
closer=$(realpath "$2")
sample=$(realpath "$3")
out=$4
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"

start_x_server 1366x768
start_window_manager
export HOME="$work" XDG_CONFIG_HOME="$work/config"
cp "$sample" "$work/primjer-zgrada.csv"
(cd "$work" && exec "$program" primjer-zgrada.csv) >"$work/program.log" 2>&1 &
app=$!
window=$(find_window 90 '^primjer-zgrada\.csv.*projekt$') || fail "no project window showing primjer-zgrada.csv"

# The frame's rectangle: the window's own place and size widened by the frame extents openbox
# sets once it has reparented the window (the window fits itself again then).
frame_of() {
    local left right top bottom
    IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= //p')
    xwininfo -id "$window" | awk -v l="${left:-0}" -v r="${right:-0}" -v t="${top:-0}" \
        -v b="${bottom:-0}" '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {print x - l, y - t, w + l + r, h + t + b}'
}
fits() {
    read -r x y w h < <(frame_of)
    ((x >= 0 && y >= 0 && x + w <= 1366 && y + h <= 768))
}
for _ in $(seq 50); do
    fits && break
    sleep 0.1
done
sleep 0.5
read -r x y w h < <(frame_of)
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
echo "e2e: window with its frame at $x,$y size ${w}x$h on 1366x768 (frame extents: $extents)"
[[ -n "$extents" && "$extents" != *"not found"* ]] || fail "no window manager frame around the window"
fits || fail "the window hangs off the 1366x768 screen: $x,$y ${w}x$h"

xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_project_1366x768_openbox.png"

# The last column is reached by the keyboard: End moves to the row's last cell, and the table
# scrolls to it (the screen changes).
xdotool windowfocus --sync "$window"
xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$work/start.ppm"
xdotool key End
sleep 0.5
xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$work/end.ppm"
cmp -s "$work/start.ppm" "$work/end.ppm" && fail "the table did not scroll to its last column"
pnmtopng "$work/end.ppm" >"$out/e2e_project_1366x768_last_column.png"

close_program "$closer"
echo "e2e: project window fits 1366x768 under openbox, last column reached, closed with status 0"
