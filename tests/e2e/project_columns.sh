#!/usr/bin/env bash
# The project window in a real X server with a table that uses the optional columns of clause
# 4.4.1 and names a design parameter set on its "parametri" row: the window opens it without a
# message, a Δc_dur,γ typed into the first member's cell changes its c_nom, Ctrl+S keeps the
# parametri row and the optional columns, and the command line then gives the covers of that
# set; Ctrl+E writes the results workbook. A table naming a set that is missing opens after a
# message box.
# Usage: project_columns.sh PROGRAM CLI X11-CLOSE OUTPUT-FOLDER   (screenshots in OUTPUT-FOLDER)
set -euo pipefail
program=$(realpath "$1")
cli=$(realpath "$2")
closer=$(realpath "$3")
out=$4
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"

start_x_server
record_opener
export HOME="$work" XDG_CONFIG_HOME="$work/config"

# A national set: XC3 and XC4 one step up from the recommended values.
"$cli" --print-parameters | python3 -c '
import json, sys
p = json.load(sys.stdin)
p["naziv"] = "Nacionalni dodatak (primjer)"
p["tablica_4_4N"]["XC3"] = [15, 20, 25, 30, 35, 45]
p["tablica_4_4N"]["XC4"] = [15, 20, 30, 35, 40, 45]
json.dump(p, sys.stdout, ensure_ascii=False, indent=2)' >"$work/na.json"
printf '%s\r\n' 'projekt;Garaža' 'parametri;na.json' \
    'oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;snop;dc_dur_gama;spone' \
    'Ploča garaže;XC3;12;10;;;;;da;;;8' 'Greda G1;XC4, XF1;25;10;;;;;;2;;10' \
    'Zid Z1;XC3;16;10;;;;;;;0;' 'Stup S1;XC4;20;10;;;;;;;;8' |
    iconv -f UTF-8 -t CP1250 >"$work/garaza.csv"

cnom_of() { "$cli" --table "$1" --json 2>/dev/null | python3 -c '
import json, sys
print(" ".join(str(r["Cnom"]) for r in json.load(sys.stdin)))'; }
before=$(cnom_of "$work/garaza.csv")

other_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" || true; }

start_project "$program" garaza.csv
wait_for_paint "$work/before.ppm" || true
[[ -z "$(other_windows)" ]] || fail "a message showed when the table with its set was opened"
# Wide enough for every shown column in the screenshot.
xdotool windowmove --sync "$window" 0 0 windowsize --sync "$window" 1920 520 || true
sleep 0.5
shot "$work/before.ppm"
pnmtopng "$work/before.ppm" >"$out/e2e_project_columns.png"

# Shown: the eight columns, ploca, snop, dc_dur_gama, spone; ten cells right is Δc_dur,γ.
xdotool windowfocus --sync "$window"
xdotool key Right Right Right Right Right Right Right Right Right Right
xdotool type --delay 20 "5"
xdotool key Return
sleep 0.5
shot "$work/after.ppm"
pnmtopng "$work/after.ppm" >"$out/e2e_project_columns_after.png"
cmp -s "$work/before.ppm" "$work/after.ppm" && fail "the window did not change after the edit"
xdotool key ctrl+s
for _ in $(seq 50); do
    [[ "$(xdotool getwindowname "$window")" == garaza.csv\ * ]] && break
    sleep 0.1
done
[[ "$(xdotool getwindowname "$window")" == garaza.csv\ * ]] || fail "not saved: $(xdotool getwindowname "$window")"
iconv -f CP1250 -t UTF-8 "$work/garaza.csv" >"$work/saved.txt"
grep -qx $'parametri;na.json\r' "$work/saved.txt" || fail "the parametri row was not kept: $(cat "$work/saved.txt")"
grep -q '^Ploča garaže;XC3;12;10;;;;;da;;5;8' "$work/saved.txt" ||
    fail "the first member was not saved with its new cell: $(cat "$work/saved.txt")"
after=$(cnom_of "$work/garaza.csv")
[[ "${after%% *}" == $((${before%% *} + 5)) ]] || fail "c_nom went $before -> $after"
echo "e2e: covers with the set $before -> $after, parametri row kept"

# The results as a workbook through Qt's save dialog (Ctrl+E); the name decides nothing, the
# dialog's first type is the workbook.
save_through_dialog ctrl+e "$work/rezultati"
for _ in $(seq 100); do
    [[ -s "$work/rezultati.xlsx" ]] && break
    sleep 0.1
done
[[ $(head -c 2 "$work/rezultati.xlsx" 2>/dev/null) == PK ]] || fail "no results workbook written"
echo "e2e: results workbook written ($(stat -c %s "$work/rezultati.xlsx") bytes)"
close_program "$closer"

# The same table naming a set that is not there: a message box first, then the table.
sed -i 's/^parametri;na\.json/parametri;nema.json/' "$work/garaza.csv"
launch_program "$program" garaza.csv
# The window shows first and reads the table behind it (its progress dialog shows for a moment);
# the message box then stands over it, a second visible window that stays, and has the keyboard.
visible() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
shown=0
for _ in $(seq 300); do
    shown=$(visible) || true
    if ((shown >= 2)); then
        sleep 1
        shown=$(visible) || true
        ((shown >= 2)) && break
    fi
    sleep 0.1
done
((shown >= 2)) || fail "nothing showed for a table naming a missing set"
xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_project_missing_set.png"
xdotool key --clearmodifiers Return
window=$(find_window 90 '^garaza\.csv.*projekt$') || fail "the table did not open after the message"
close_program "$closer"
grep -q '^parametri;nema.json' "$work/garaza.csv" || fail "the parametri row was dropped"
echo "e2e: a table with the optional columns and its set opened, edited and saved; a missing set told"
