#!/usr/bin/env bash
# The figures of a large building: peak memory per member of the command line writing a
# 100,000-member table's results workbook, and its summary report (RTF), above the same run with
# one member; the same for the
# project window opening the table (offscreen); and the wall time of 1,000,000 members through
# the command line to a CSV results table. Peak resident sizes by /usr/bin/time -v; one run each
# (the ratios are taken within one run of this script, so a busy machine weighs on both sides).
# Not a test: it prints figures.
# Usage: bench/table_figures.sh [MEMBERS] [BIG] [BUILD-DIR]   (defaults 100000, 1000000, build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
members=${1:-100000}
big=${2:-1000000}
build=${3:-$here/../build}
source "$here/timing.sh"
cli=$build/bin/valdorin-sloj-cli
window=$build/bench/bench_project_window
require_driver table_figures.sh "$cli"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_table 1 "$work/t1.csv"
make_table "$members" "$work/tn.csv"
make_table "$big" "$work/tbig.csv"

peak_kib() {  # command...: the peak resident size of one run, KiB
    rm -f "$work/r.xlsx" "$work/r.csv" "$work/z.rtf"
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {print $2}'
}
per_member() {  # peak-one peak-many: bytes per member above the one-member run
    awk -v a="$1" -v b="$2" -v n="$members" 'BEGIN {printf "%.0f bytes (%.2f KB)", (b - a) * 1024 / n, (b - a) / n}'
}

one=$(peak_kib "$cli" --table "$work/t1.csv" --results "$work/r.xlsx")
many=$(peak_kib "$cli" --table "$work/tn.csv" --results "$work/r.xlsx")
echo "== command line, --results .xlsx"
echo "peak, 1 member:            $one KiB"
echo "peak, $members members:   $many KiB"
echo "per member above 1 member: $(per_member "$one" "$many")"

one=$(peak_kib "$cli" --table "$work/t1.csv" --summary "$work/z.rtf")
many=$(peak_kib "$cli" --table "$work/tn.csv" --summary "$work/z.rtf")
echo "== command line, --summary .rtf"
echo "peak, 1 member:            $one KiB"
echo "peak, $members members:   $many KiB"
echo "per member above 1 member: $(per_member "$one" "$many")"

if [[ -x $window ]]; then
    wone=$(VS_BENCH_TABLE=$work/t1.csv peak_kib "$window" --benchmark_filter='BM_OpenTable/iterations:1')
    wmany=$(VS_BENCH_TABLE=$work/tn.csv peak_kib "$window" --benchmark_filter='BM_OpenTable/iterations:1')
    echo "== project window opening the table (offscreen)"
    echo "peak, 1 member:            $wone KiB"
    echo "peak, $members members:   $wmany KiB"
    echo "per member above 1 member: $(per_member "$wone" "$wmany")"
fi

echo "== command line, $big members to a CSV results table"
"$cli" --table "$work/t1.csv" >/dev/null  # the program from the disk cache
rm -f "$work/r.csv"
t0=$(now_ms)
"$cli" --table "$work/tbig.csv" --results "$work/r.csv" >/dev/null
t1=$(now_ms)
echo "wall time: $((t1 - t0)) ms ($(wc -l <"$work/r.csv") lines written)"
