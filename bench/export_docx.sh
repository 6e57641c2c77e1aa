#!/usr/bin/env bash
# Times the window's DOCX export of the calculation report, from the click on "Izvještaj" to
# the finished file handed to the desktop (offscreen, the save dialog answered through its
# seam), against LibreOffice's own "soffice --headless --convert-to docx" of the same RTF
# report with its default profile (made once before timing). ROUNDS rounds each (default 5),
# taken in turns; prints every time, the medians and the ratio of ours to LibreOffice's.
# Usage: bench/export_docx.sh [ROUNDS]   (after tools/build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
driver=build/bench/export_docx_driver
source bench/timing.sh
require_driver export_docx.sh "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out" "$work/warm"

coproc DRIVER { "$driver" "$work" 2>/dev/null; }
read -r ready <&"${DRIVER[0]}"
[[ $ready == ready ]] || { echo "export_docx.sh: the driver did not start" >&2; exit 1; }
source="$work/izvjestaj.rtf"
soffice --headless --convert-to docx --outdir "$work/warm" "$source" >/dev/null 2>&1

ours=()
theirs=()
for i in $(seq 1 "$rounds"); do
    echo go >&"${DRIVER[1]}"
    read -r t <&"${DRIVER[0]}"
    if [[ $t == failed ]]; then
        echo "export_docx.sh: the export fell back to RTF" >&2
        exit 1
    fi
    ours+=("$t")
    start=$(now_ms)
    soffice --headless --convert-to docx --outdir "$work/out" "$source" >/dev/null 2>&1
    theirs+=($(($(now_ms) - start)))
done
driver_input=${DRIVER[1]}
exec {driver_input}>&-
wait "$DRIVER_PID"

echo "DOCX export of the calculation report, $rounds rounds, milliseconds"
printf '  export   %s   (click to finished file, the window offscreen)\n' "${ours[*]}"
printf '  soffice  %s   (soffice --headless --convert-to docx, same RTF)\n' "${theirs[*]}"
m_ours=$(median "${ours[@]}")
m_theirs=$(median "${theirs[@]}")
echo "median: export $m_ours, soffice $m_theirs"
awk -v a="$m_ours" -v b="$m_theirs" 'BEGIN {printf "ratio export/soffice %.2f\n", a / b}'
