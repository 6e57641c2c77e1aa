#!/usr/bin/env bash
# The warm office's memory (resident set of soffice.bin) once it is ready and idle, and after
# every 25 of COUNT window exports through it (default 100, DOCX).
# Usage: bench/warm_memory.sh [COUNT]   (after tools/build)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100}
driver=build/bench/export_docx_driver
source bench/timing.sh
require_driver warm_memory.sh "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"
rss() { awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$1/status"; }

coproc DRIVER { "$driver" "$work/out" warm docx 2>/dev/null; }
read -r ready pid <&"${DRIVER[0]}"
[[ $ready == ready && $pid -gt 0 ]] || { echo "warm_memory.sh: no warm office" >&2; exit 1; }
sleep 2
echo "warm office (soffice.bin $pid), resident memory in MB"
echo "  idle: $(rss "$pid")"
times=()
for i in $(seq 1 "$count"); do
    echo go >&"${DRIVER[1]}"
    read -r t <&"${DRIVER[0]}"
    [[ $t == failed ]] && { echo "warm_memory.sh: export $i fell back to RTF" >&2; exit 1; }
    times+=("$t")
    rm -f "$work/out/warm-round$i.docx"
    ((i % 25 == 0)) && echo "  after $i exports: $(rss "$pid")"
done
echo "  median export $(median "${times[@]}") ms"
driver_input=${DRIVER[1]}
exec {driver_input}>&-
wait "$DRIVER_PID"
