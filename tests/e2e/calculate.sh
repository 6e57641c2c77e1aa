#!/usr/bin/env bash
# The program in a real X server, used as an engineer would: start it, wait for its window,
# click "Izracunaj", check that the result label changed; then type a new class into the list
# and check that the result is cleared at once (the band is again the start text "Rezultat: --
# mm", pixel for pixel), press Enter and check that a new result shows; close the window and
# check that the program ended with status 0.
# Usage: calculate.sh PROGRAM X11-CLOSE OUTPUT-FOLDER   (screenshots are left in OUTPUT-FOLDER)
set -euo pipefail
program=$(realpath "$1")
closer=$2
out=$3
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
start_x_server
start_program "$program"

# The band where LblResult shows c_nom (client coordinates 56,408; it grows to the right).
result_band() { pamcut -left 56 -top 404 -width 320 -height 30 "$1"; }

# Wait until the window has been painted: a blank window has a single colour.
wait_for_paint "$work/before.ppm" || fail "the window stays blank"
result_band "$work/before.ppm" >"$work/band_before.ppm"

# BtnCalculate lies at 56,328 and is 137 x 49: click its middle.
xdotool mousemove --window "$window" $((56 + 68)) $((328 + 24)) click 1
for _ in $(seq 50); do
    sleep 0.1
    shot "$work/after.ppm"
    result_band "$work/after.ppm" >"$work/band_after.ppm"
    cmp -s "$work/band_before.ppm" "$work/band_after.ppm" || break
done
pnmtopng "$work/before.ppm" >"$out/e2e_before.png"
pnmtopng "$work/after.ppm" >"$out/e2e_after.png"
kill -0 "$app" 2>/dev/null || fail "the program ended after the click"
cmp -s "$work/band_before.ppm" "$work/band_after.ppm" && fail "the result label did not change"

# Tab from the button to the class list, then its keyboard search: "XD3". The result of XC3
# must not stay beside the new class.
xdotool key Tab
xdotool type --delay 50 "XD3"
for _ in $(seq 50); do
    sleep 0.1
    shot "$work/cleared.ppm"
    result_band "$work/cleared.ppm" >"$work/band_cleared.ppm"
    cmp -s "$work/band_before.ppm" "$work/band_cleared.ppm" && break
done
pnmtopng "$work/cleared.ppm" >"$out/e2e_cleared.png"
cmp -s "$work/band_before.ppm" "$work/band_cleared.ppm" ||
    fail "the XC3 result still shows after choosing another class"

# Enter anywhere in the window calculates: c_nom of XD3 differs from that of XC3.
xdotool key Return
for _ in $(seq 50); do
    sleep 0.1
    shot "$work/again.ppm"
    result_band "$work/again.ppm" >"$work/band_again.ppm"
    cmp -s "$work/band_before.ppm" "$work/band_again.ppm" || break
done
pnmtopng "$work/again.ppm" >"$out/e2e_again.png"
cmp -s "$work/band_before.ppm" "$work/band_again.ppm" && fail "Enter did not calculate"
cmp -s "$work/band_after.ppm" "$work/band_again.ppm" && fail "the new class gave the XC3 result"

close_program "$closer"
echo "e2e: window shown, result shown after the click, cleared on a new class, recalculated" \
    "by Enter, closed with status 0"
