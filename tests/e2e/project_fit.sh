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
start_project "$program" primjer-zgrada.csv

# openbox sets the frame extents once it has reparented the window (the window fits itself
# again then).
for _ in $(seq 50); do
    frame_fits 1366 768 && break
    sleep 0.1
done
sleep 0.5
read -r x y w h < <(frame_of || true)
extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed 's/.*= //')
echo "e2e: window with its frame at $x,$y size ${w}x$h on 1366x768 (frame extents: $extents)"
[[ -n "$extents" && "$extents" != *"not found"* ]] || fail "no window manager frame around the window"
frame_fits 1366 768 || fail "the window hangs off the 1366x768 screen: $x,$y ${w}x$h"

xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_project_1366x768_openbox.png"

# The last column is reached by the keyboard: End moves to the row's last cell, and the table
# scrolls to it (the screen changes).
xdotool windowfocus --sync "$window"
shot "$work/start.ppm"
xdotool key End
sleep 0.5
shot "$work/end.ppm"
cmp -s "$work/start.ppm" "$work/end.ppm" && fail "the table did not scroll to its last column"
pnmtopng "$work/end.ppm" >"$out/e2e_project_1366x768_last_column.png"

close_program "$closer"
echo "e2e: project window fits 1366x768 under openbox, last column reached, closed with status 0"
