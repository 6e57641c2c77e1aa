#!/usr/bin/env bash
# Start-up time of the window program against a bare Qt window built the same way, and against
# the same bare window showing one line of text in the window's font (text_window): each run
# lasts from starting the process to its end right after the window's first paint has been
# flushed (VALDORIN_SLOJ_EXIT_AFTER_PAINT). Prints the median and mean wall time of each, their
# ratio, the median CPU time (user + system), and the minor page faults and peak memory of one
# run each. Not a test: it prints figures and fails only when a program fails.
# Usage: bench/startup.sh [RUNS] [BUILD-DIR]
# Offscreen on a 1920 x 1080 screen unless QT_QPA_PLATFORM is set: on the offscreen platform's
# own 800 x 600 screen the window would fit itself into less than its layout (a smaller window,
# a shrunk drawing) and no longer be the window a desktop user sees.
#
# Figures, offscreen, 40 interleaved runs, medians, on a shared 8-core machine under a load of
# 13 to 17 (every figure moves with the load; compare within one run of the script):
#   the drawing decoded and scaled at every start, the teardown after quit() counted:
#     valdorin-sloj 66-99 ms wall, 61-79 ms CPU, 3,420 minor faults, 34.2 MB peak memory
#     bare_window   41-43 ms wall, 30-38 ms CPU, 2,009 minor faults, 24.8 MB; ratio 1.59-2.31
#   drawing stretched at build time, icon and font configuration on worker threads, the
#   teardown still counted: valdorin-sloj 63-71 ms, bare_window 43-48 ms; ratio 1.47-1.49
#   the same, each run ending once the first paint is flushed (this script now):
#     valdorin-sloj 57-65 ms wall, 53-58 ms CPU, 2,013-2,036 minor faults, 33.7 MB
#     bare_window   27-31 ms wall, 25-27 ms CPU, 1,864 minor faults, 24.7 MB; ratio 2.06-2.17
# What remains is text, which a bare window without any never pays for: fontconfig's
# configuration (about 10 ms, overlapping Qt's start now), fallback families, four font faces,
# glyphs, and the styled widgets' code pages.
#   one line of text is the floor of any window that shows text (the font configuration, Qt's
#   font list, the alias Arial Narrow -> Liberation Sans Narrow, one face, a few glyphs):
#     valdorin-sloj 60-62 ms, bare_window 25-28 ms, text_window 40-42 ms: text_window alone is
#     1.5-1.6 x the bare window; loading the font configuration on a worker thread does not
#     shorten text_window (Qt's start is shorter than the configuration's load), and a minimal
#     private font configuration only takes it from 43 to 39 ms
#   the DOCX header rows through minizip, so no libzip and its encryption library at start
#   (`valdorin-sloj --version`, to main and out: 21.6 -> 15.2 ms; a Qt Widgets program that
#   only loads its libraries: 16.3 ms), load about 1:
#     valdorin-sloj 50.5 ms wall, 55.0 ms CPU, 2,046 minor faults, 34.2 MB
#     bare_window   24.6 ms,      24.0 ms CPU, 1,861 minor faults, 24.6 MB; ratio 2.05
#     text_window   37.8 ms,      37.5 ms CPU, 2,076 minor faults, 28.3 MB; 1.54 x bare_window,
#     valdorin-sloj 1.34 x text_window
#   all three on a 1920 x 1080 offscreen screen (this script now; before, the offscreen
#   platform's 800 x 600 screen made the window fit itself smaller than its layout), load 0.1:
#     valdorin-sloj 58.9 ms wall, 62.0 ms CPU, 2,464 minor faults, 35.6 MB
#     bare_window   27.0 ms,      26.0 ms CPU, 1,862 minor faults, 24.8 MB; ratio 2.18
#     text_window   41.5 ms,      40.5 ms CPU, 2,082 minor faults, 28.6 MB; 1.54 x bare_window,
#     valdorin-sloj 1.42 x text_window
set -euo pipefail
runs=${1:-30}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
names=(valdorin-sloj bare_window text_window)
paths=("$build/bin/valdorin-sloj" "$build/bench/bare_window" "$build/bench/text_window")
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen:configfile=$(cd "$(dirname "$0")/.." && pwd)/tests/ui/data/screen_1920x1080.json}
export VALDORIN_SLOJ_EXIT_AFTER_PAINT=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

for p in "${paths[@]}"; do
    [[ -x "$p" ]] || { echo "startup.sh: $p is not built (tools/build)" >&2; exit 1; }
done

times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT

# One run, in a subshell of its own: "wall-us cpu-us". The clock is bash's own and the CPU time
# that of the subshell's only child (bash's times, in ms), so that no helper process is timed.
time_one() {
    local start end
    start=${EPOCHREALTIME/./}
    "$1" >/dev/null 2>&1
    end=${EPOCHREALTIME/./}
    times >"$times_file"
    tail -n 1 "$times_file" | awk -v wall=$((end - start)) '{
        s = 0
        for (i = 1; i <= NF; i++) { split($i, f, /[ms]/); s += f[1] * 60 + f[2] }
        printf "%d %d\n", wall, s * 1000000 }'
}

# Warm the file cache, then take the programs in turn so that drift hits all alike. Each
# program's figures go to a file of its own: "wall-us cpu-us" per line.
for p in "${paths[@]}"; do time_one "$p" >/dev/null; done
figures=$(mktemp -d)
trap 'rm -rf "$times_file" "$figures"' EXIT
for ((i = 0; i < runs; i++)); do
    for k in "${!paths[@]}"; do
        (time_one "${paths[$k]}") >>"$figures/$k"
    done
done

stats() {  # median and mean in ms of the microsecond figures on standard input
    sort -n | awk '{a[NR] = $1; s += $1}
        END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
             printf "%.1f %.1f", m / 1000, s / NR / 1000}'
}

# Peak memory in KiB and minor page faults of one run.
memory() { /usr/bin/time -f '%M %R' "$1" 2>&1 >/dev/null | tail -n 1; }

echo "start-up to first paint, $runs runs each, platform $QT_QPA_PLATFORM"
medians=()
for k in "${!paths[@]}"; do
    read -r median mean <<<"$(cut -d' ' -f1 "$figures/$k" | stats)"
    read -r cpu _ <<<"$(cut -d' ' -f2 "$figures/$k" | stats)"
    read -r peak faults <<<"$(memory "${paths[$k]}")"
    medians+=("$median")
    printf '  %-14s median %6.1f ms   mean %6.1f ms   CPU %5.1f ms   minor faults %5d   peak memory %6d KiB\n' \
        "${names[$k]}" "$median" "$mean" "$cpu" "$faults" "$peak"
done
awk -v p="${medians[0]}" -v b="${medians[1]}" -v t="${medians[2]}" 'BEGIN {
    printf "  ratio (median)  %.2f\n", p / b
    printf "  text_window / bare_window  %.2f   valdorin-sloj / text_window  %.2f\n", t / b, p / t }'
