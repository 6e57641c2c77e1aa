#!/usr/bin/env bash
# The table run of valdorin-sloj-cli, timed whole (start, read, calculate, write):
#   generated tables of 1,000 and 10,000 members to stdout, to stdout and a summary RTF, and to
#   JSON; 1,000 and 10,000 member RTF reports; N DOCX member reports (default 20) in one run
#   through the warm office, against N runs that convert one report each (cold).
# Usage: bench/table_run.sh [DOCX_COUNT]   (figures in milliseconds, median of 3 runs)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
cli=${CLI:-$here/../build/bin/valdorin-sloj-cli}
require_driver table_run.sh "$cli"
docx_count=${1:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

time_median() {  # label command...
    local label=$1
    shift
    local runs=()
    for _ in 1 2 3; do
        rm -rf "$work/out" && mkdir -p "$work/out"
        local t0
        t0=$(now_ms)
        "$@" >/dev/null 2>&1 || true
        runs+=($(($(now_ms) - t0)))
    done
    printf '%-44s %6s ms\n' "$label" "$(median "${runs[@]}")"
}

for n in 1000 10000; do
    make_table "$n" "$work/t$n.csv"
    time_median "$n members -> stdout" "$cli" --table "$work/t$n.csv"
    time_median "$n members -> stdout JSON" "$cli" --table "$work/t$n.csv" --json
    time_median "$n members -> stdout + summary RTF" \
        "$cli" --table "$work/t$n.csv" --summary "$work/out/z.rtf"
done
time_median "1000 member RTF reports (+ summary RTF)" \
    "$cli" --table "$work/t1000.csv" --summary "$work/out/z.rtf" --reports "$work/out/r"
make_table 10000 "$work/t10000.csv"
time_median "10000 member RTF reports (+ summary RTF)" \
    "$cli" --table "$work/t10000.csv" --summary "$work/out/z.rtf" --reports "$work/out/r"

if ((docx_count > 0)) && command -v soffice >/dev/null; then
    make_table "$docx_count" "$work/tdocx.csv"
    rm -rf "$work/out" && mkdir -p "$work/out"
    t0=$(now_ms)
    "$cli" --table "$work/tdocx.csv" --reports "$work/out/r" --format docx >/dev/null 2>&1 || true
    ms=$(($(now_ms) - t0))
    made=$(find "$work/out/r" -name '*.docx' | wc -l)
    printf '%-44s %6s ms (%s DOCX, %s ms each)\n' "$docx_count DOCX, one run, warm office" "$ms" \
        "$made" "$((ms / (docx_count > 0 ? docx_count : 1)))"
    # The same number of reports each converted by a run of its own: a cold office every time.
    t0=$(now_ms)
    for ((i = 1; i <= docx_count; i++)); do
        "$cli" --class "XC4, XF1" --report "$work/out/cold$i.docx" >/dev/null 2>&1 || true
    done
    ms=$(($(now_ms) - t0))
    made=$(find "$work/out" -maxdepth 1 -name 'cold*.docx' | wc -l)
    printf '%-44s %6s ms (%s DOCX, %s ms each)\n' "$docx_count DOCX, one run each (cold)" "$ms" \
        "$made" "$((ms / (docx_count > 0 ? docx_count : 1)))"
fi
