#!/usr/bin/env bash
# Start-up time of the window program against a bare Qt window built the same way: each run
# lasts from starting the process to its exit right after the window's first paint
# (VALDORIN_SLOJ_EXIT_AFTER_PAINT). Prints the median and mean of each, their ratio, and the
# peak memory of each. Not a test: it prints figures and fails only when a program fails.
# Usage: bench/startup.sh [RUNS] [BUILD-DIR]      (offscreen unless QT_QPA_PLATFORM is set)
set -euo pipefail
runs=${1:-30}
build=${2:-$(cd "$(dirname "$0")/.." && pwd)/build}
program=$build/bin/valdorin-sloj
bare=$build/bench/bare_window
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export VALDORIN_SLOJ_EXIT_AFTER_PAINT=1
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

for p in "$program" "$bare"; do
    [[ -x "$p" ]] || { echo "startup.sh: $p is not built (tools/build)" >&2; exit 1; }
done

# One run's wall time in microseconds.
time_one() {
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

# Warm the file cache, then alternate the two so that drift hits both alike.
time_one "$program" >/dev/null
time_one "$bare" >/dev/null
prog_times=()
bare_times=()
for ((i = 0; i < runs; i++)); do
    prog_times+=("$(time_one "$program")")
    bare_times+=("$(time_one "$bare")")
done

stats() {  # median and mean in ms of the microsecond figures given
    printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1; s += $1}
        END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2;
             printf "%.1f %.1f", m / 1000, s / NR / 1000}'
}
read -r prog_median prog_mean <<<"$(stats "${prog_times[@]}")"
read -r bare_median bare_mean <<<"$(stats "${bare_times[@]}")"

peak_kib() { /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n 1; }

echo "start-up to first paint, $runs runs each, platform $QT_QPA_PLATFORM"
printf '  %-14s median %7.1f ms   mean %7.1f ms   peak memory %6d KiB\n' \
    valdorin-sloj "$prog_median" "$prog_mean" "$(peak_kib "$program")"
printf '  %-14s median %7.1f ms   mean %7.1f ms   peak memory %6d KiB\n' \
    bare_window "$bare_median" "$bare_mean" "$(peak_kib "$bare")"
awk -v p="$prog_median" -v b="$bare_median" 'BEGIN {printf "  ratio (median)  %.2f\n", p / b}'
