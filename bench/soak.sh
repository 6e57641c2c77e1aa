#!/usr/bin/env bash
# Soak of the real program in a real X server: a few hundred calculations and a few dozen RTF
# exports in a row, driven with xdotool as a user would, with the program's memory (resident
# set, from /proc) measured at the start, along the way and at the end.
# Usage: bench/soak.sh [CALCULATIONS] [EXPORTS]   (defaults 300 and 30; run tools/build first)
set -euo pipefail
cd "$(dirname "$0")/.."
calculations=${1:-300}
exports=${2:-30}
program=build/bin/valdorin-sloj

source tests/e2e/x_session.sh
mkdir -p "$work/out"
start_x_server
# The finished report is handed to the desktop's opener: record it instead of opening it.
record_opener
start_program "$(realpath "$program")"
sleep 1

rss() { awk '/^VmRSS/ {print $2}' "/proc/$app/status"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

start_kb=$(rss)
echo "soak: start ${start_kb} kB"

# The diameter box (176,64, 41 x 24): cycle through valid and invalid texts so that both the
# result and the message box paths run; the message box is closed with Return.
values=(16 20 abc 12 51 25)
for ((i = 1; i <= calculations; i++)); do
    v=${values[$((i % ${#values[@]}))]}
    xdotool mousemove --window "$window" 196 76 click --repeat 3 1 type --delay 0 "$v"
    click 124 352
    if [[ "$v" == abc || "$v" == 51 ]]; then
        sleep 0.15
        xdotool key --clearmodifiers Return
    fi
    ((i % 100 == 0)) && echo "soak: after $i calculations $(rss) kB"
done
xdotool mousemove --window "$window" 196 76 click --repeat 3 1 type --delay 0 16
after_calc_kb=$(rss)

# The save dialog is the program's second visible window; its name field has the focus.
save_dialog() {
    local d=""
    for _ in $(seq 100); do
        d=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" | head -n 1) || true
        [[ -n "$d" ]] && break
        sleep 0.05
    done
    echo "$d"
}
for ((i = 1; i <= exports; i++)); do
    click 284 352
    dialog=$(save_dialog)
    [[ -n "$dialog" ]] || { echo "soak: no save dialog for export $i" >&2; exit 1; }
    sleep 0.3
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 2 "$work/out/izvjestaj_$i"
    xdotool key --clearmodifiers Return
    for _ in $(seq 100); do [[ -s "$work/out/izvjestaj_$i.rtf" ]] && break; sleep 0.05; done
    if [[ ! -s "$work/out/izvjestaj_$i.rtf" ]]; then
        xwd -silent -root | xwdtopnm 2>/dev/null | pnmtopng >/tmp/soak_failure.png
        echo "soak: export $i was not written (screen in /tmp/soak_failure.png)" >&2
        exit 1
    fi
    ((i % 10 == 0)) && echo "soak: after $i exports $(rss) kB"
    # Wait until the dialog has gone before the next click.
    for _ in $(seq 100); do xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qvx "$window" || break; sleep 0.05; done
done
end_kb=$(rss)
opened=0; [[ -f "$work/opened.log" ]] && opened=$(wc -l <"$work/opened.log")
written=$(find "$work/out" -name '*.rtf' | wc -l)

echo "soak: ${calculations} calculations, ${exports} exports (${written} written, ${opened} opened)"
echo "soak: memory start ${start_kb} kB, after calculations ${after_calc_kb} kB, end ${end_kb} kB"
echo "soak: growth $((end_kb - start_kb)) kB"
