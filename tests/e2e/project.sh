#!/usr/bin/env bash
# The project window in a real X server, as an engineer would use it: open the sample building,
# type a new bar diameter into the first member's cell, see its c_nom change on screen, save
# (Ctrl+S) and write the summary report as PDF through Qt's save dialog (Ctrl+R). The saved
# table must give the new c_nom in the command-line program, and the PDF must hold it.
# Usage: project.sh PROGRAM CLI X11-CLOSE SAMPLE OUTPUT-FOLDER   (screenshots in OUTPUT-FOLDER)
set -euo pipefail
program=$(realpath "$1")
cli=$(realpath "$2")
closer=$(realpath "$3")
sample=$(realpath "$4")
out=$5
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"

start_x_server
record_opener
export HOME="$work" XDG_CONFIG_HOME="$work/config"
cp "$sample" "$work/zgrada.csv"
start_project "$program" zgrada.csv
wait_for_paint "$work/before.ppm" || true

# What the command line gives for the first member before the edit.
cnom_of_first() { "$cli" --table "$1" --json | python3 -c '
import json, sys
print(json.load(sys.stdin)[0]["Cnom"])'; }
before=$(cnom_of_first "$work/zgrada.csv")

# The table has the focus on the first member's name: three cells right is Δc,dev.
xdotool windowfocus --sync "$window"
xdotool key Right Right Right
xdotool type --delay 20 "5"
xdotool key Return
sleep 0.5
shot "$work/after.ppm"
pnmtopng "$work/before.ppm" >"$out/e2e_project_before.png"
pnmtopng "$work/after.ppm" >"$out/e2e_project_after.png"
cmp -s "$work/before.ppm" "$work/after.ppm" && fail "the window did not change after the edit"
for _ in $(seq 50); do
    [[ "$(xdotool getwindowname "$window")" == zgrada.csv\** ]] && break
    sleep 0.1
done
[[ "$(xdotool getwindowname "$window")" == zgrada.csv\** ]] ||
    fail "the title does not mark the change: $(xdotool getwindowname "$window")"

xdotool key ctrl+s
for _ in $(seq 50); do
    [[ "$(xdotool getwindowname "$window")" == zgrada.csv\ * ]] && break
    sleep 0.1
done
after=$(cnom_of_first "$work/zgrada.csv")
[[ "$after" != "$before" ]] || fail "c_nom of the first member stayed $before after the edit"
echo "e2e: first member's c_nom $before -> $after"

# The summary as PDF: the name with ".pdf" decides the format.
save_through_dialog ctrl+r "$work/zbirni.pdf"
wait_for_opened 60 "the summary report"
grep -qx "file://$work/zbirni.pdf" "$work/opened.log" ||
    fail "the desktop was asked to open $(cat "$work/opened.log"), not zbirni.pdf"
[[ $(head -c 4 "$work/zbirni.pdf") == %PDF ]] || fail "zbirni.pdf is not a PDF"
pdftotext -layout "$work/zbirni.pdf" "$work/zbirni.txt"
cp "$work/zbirni.pdf" "$out/e2e_project_summary.pdf"
# The first member's row of the summary table (its name's first word opens the line) holds
# the new c_nom.
first=$("$cli" --table "$work/zgrada.csv" --json | python3 -c '
import json, sys
print(json.load(sys.stdin)[0]["oznaka"].split()[0])')
grep -E "^$first .* $after( |$)" "$work/zbirni.txt" >/dev/null ||
    fail "the summary row of $first does not show c_nom $after"

close_program "$closer"
echo "e2e: sample opened, c_nom changed with the cell, saved, PDF summary written, closed with status 0"
