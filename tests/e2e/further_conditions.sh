#!/usr/bin/env bash
# The main window on a 1366 x 768 laptop screen under a real window manager (openbox), used as
# an engineer would: the window with its frame must lie wholly on the screen, and the
# exposure-class drawing wholly in the window, shrunk to its width, with no scroll bar; "Dodatni
# uvjeti..." opens the dialog, slab geometry and 8 mm links are set there with the keyboard and
# accepted; the "Dodatno" line shows at once, Enter calculates and both covers show; Ctrl+S
# writes an RTF report through the save dialog, and the report holds the slab, the links and
# the cover to them. The window is then closed and must end with status 0.
# Usage: further_conditions.sh PROGRAM X11-CLOSE OUTPUT-FOLDER   (screenshots are left in
# OUTPUT-FOLDER: e2e_openbox_1366x768.png, e2e_further_dialog.png, e2e_further.png)
set -euo pipefail
program=$(realpath "$1")
closer=$(realpath "$2")
out=$3
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
mkdir -p "$work/izvjestaji"
start_x_server 1366x768
start_window_manager
record_opener
# The program's settings (the remembered parameter set) stay out of the user's home.
export HOME="$work" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
start_program "$program"

# Bands of the window's client area (its scroll area starts at the top left).
link_band() { pamcut -left 56 -top 381 -width 297 -height 23 "$1"; }
further_band() { pamcut -left 56 -top 596 -width 320 -height 40 "$1"; }

for _ in $(seq 50); do
    frame_fits 1366 768 && break
    sleep 0.1
done
read -r x y w h < <(frame_of || true)
frame="$x,$y ${w}x$h"
frame_fits 1366 768 || fail "the framed window ($frame) is not wholly on the 1366x768 screen"
wait_for_paint "$work/start.ppm" || true
xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_openbox_1366x768.png"

# The drawing (993 x 641 at 384, 8 in the layout) must reach no farther than the window's right
# edge: shrunk, aspect kept, to the width there is, its lower edge lies where that width puts
# it. Below it, down to the window's bottom, there is only the window's background (no
# horizontal scroll bar), but for the row of the report's element, project and author
# (y 672 to 695 in the layout).
pixel() { pamcut -left "$2" -top "$3" -width 1 -height 1 "$1" | pnmtoplainpnm | tail -n 1 | xargs; }
read -r width height < <(pamfile "$work/start.ppm" | awk '{print $4, $6}')
drawing=$((width - 384 < 993 ? width - 384 : 993))
bottom=$((8 + drawing * 641 / 993))
[[ $(pixel "$work/start.ppm" 390 $((bottom - 2))) == "255 255 255" ]] ||
    fail "the drawing does not reach down to row $bottom (shrunk to $drawing px wide)"
[[ $(pixel "$work/start.ppm" 390 $((bottom + 1))) != "255 255 255" ]] ||
    fail "the drawing reaches below row $bottom (not shrunk to $drawing px wide)"
band_colours() {
    pamcut -left 384 -top "$1" -width $((width - 384)) -height $(($2 - $1)) "$work/start.ppm" |
        ppmhist -noheader | wc -l
}
below=$(band_colours $((bottom + 1)) 672)
((below == 1)) || fail "something lies between the drawing and the report's fields: $below colours there"
below=$(band_colours 696 "$height")
((below == 1)) || fail "a scroll bar (or more) lies below the drawing: $below colours there"
((($(colours <(link_band "$work/start.ppm")) == 1))) || fail "a link cover shows before any calculation"

# BtnDodatno lies at 200,278 and is 145 x 26: click its middle.
xdotool mousemove --window "$window" $((200 + 72)) $((278 + 13)) click 1
dialog=$(find_window 10 '^Dodatni uvjeti$') ||
    fail "no 'Dodatni uvjeti' dialog after the click"
sleep 0.5
# Alt+G ticks "Geometrija ploče"; Alt+S goes to "Promjer spona", three steps up from "bez
# spona" (5) give 8 mm; Enter accepts.
xdotool key alt+g
xdotool key alt+s Up Up Up
sleep 0.3
xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_further_dialog.png"
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Dodatni uvjeti$' >/dev/null 2>&1 || break
    sleep 0.1
done

# The "Dodatno" line shows at once; Enter calculates and the cover to the links appears.
for _ in $(seq 50); do
    shot "$work/further.ppm"
    (($(colours <(further_band "$work/further.ppm")) > 1)) && break
    sleep 0.1
done
(($(colours <(further_band "$work/further.ppm")) > 1)) || fail "no 'Dodatno' line after the dialog"
xdotool key Return
for _ in $(seq 50); do
    sleep 0.1
    shot "$work/result.ppm"
    (($(colours <(link_band "$work/result.ppm")) > 1)) && break
done
(($(colours <(link_band "$work/result.ppm")) > 1)) || fail "no cover to the links after Enter"
pnmtopng "$work/result.ppm" >"$out/e2e_further.png"

# Ctrl+S: the save dialog offers RTF first; replace the offered name and confirm.
xdotool key ctrl+s
save=$(find_other_window 10) || fail "no save dialog after Ctrl+S"
sleep 1
target="$work/izvjestaji/ploca"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$target"
sleep 0.5
xdotool key Return
wait_for_opened 10 "the export"
[[ -s "$target.rtf" ]] || fail "no ploca.rtf was written"
grep -qx "file://$target.rtf" "$work/opened.log" ||
    fail "the desktop was asked to open $(cat "$work/opened.log"), not $target.rtf"
for piece in "Geometrija plo\\\\'e8e" "Promjer spona" "do spona c_nom (za nacrt)"; do
    grep -q "$piece" "$target.rtf" || fail "the report lacks \"$piece\""
done
grep -A3 "Promjer spona" "$target.rtf" | grep -q "8 mm" || fail "the report's link is not 8 mm"

close_program "$closer"
echo "e2e: framed window $frame on 1366x768 under openbox, drawing ${drawing} px wide; slab and 8 mm links set in the" \
    "dialog, 'Dodatno' line and both covers shown, RTF report holds them; closed with status 0"
