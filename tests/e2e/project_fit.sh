#!/usr/bin/env bash
# The project window on a 1366 x 768 laptop screen under a real window manager (openbox): with
# the sample building open, the window and its frame lie wholly inside the screen, the
# table's horizontal scroll bar reaches its last column, and the members' names at the left and
# their main results at the right (governing class, c_nom) stay where they were. Screenshots of
# the whole screen and of the window scrolled to its last column are kept in OUTPUT-FOLDER.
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
# again then). On a loaded machine that can take seconds: wait up to 30 s, leaving at once
# when it fits.
for _ in $(seq 300); do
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

# A shot taken once the window has stopped repainting (two shots alike, a busy machine too)
# and, given a second file, once it differs from that one.
settled_shot() {
    shot "$1"
    for _ in $(seq 50); do
        sleep 0.2
        shot "$1.next"
        if cmp -s "$1" "$1.next" && { [[ -z "${2:-}" ]] || ! cmp -s "$1" "$2"; }; then
            return 0
        fi
        mv "$1.next" "$1"
    done
}
# The last columns are reached by the keyboard: End moves to the row's last cell (c_nom, in
# the results pane), two steps left the minimum strength class, and the table scrolls to it
# (the screen changes).
xdotool windowfocus --sync "$window"
settled_shot "$work/start.ppm"
xdotool key End Left Left
settled_shot "$work/end.ppm" "$work/start.ppm"
cmp -s "$work/start.ppm" "$work/end.ppm" && fail "the table did not scroll to its last column"
pnmtopng "$work/end.ppm" >"$out/e2e_project_1366x768_last_column.png"

# The rows below the first (whose current cell moved) look the same at the window's left edge
# (row numbers and names) and right edge (the results pane) before and after the scroll.
read -r _ _ shot_width shot_height < <(head -c 64 "$work/end.ppm" | tr -s ' \n' ' ' | cut -d' ' -f1-3 |
    sed 's/^/x /')
strip() { pnmcut -left "$2" -top 180 -width "$3" -height $((shot_height / 3)) "$1"; }
for place in "0 220" "$((shot_width - 175)) 150"; do
    read -r left width <<<"$place"
    [[ "$(strip "$work/start.ppm" "$left" "$width" | md5sum)" == \
        "$(strip "$work/end.ppm" "$left" "$width" | md5sum)" ]] ||
        fail "the strip at x=$left changed when the table scrolled to its last column"
done

close_program "$closer"
echo "e2e: project window fits 1366x768 under openbox, last column reached with names and c_nom in view, closed with status 0"
