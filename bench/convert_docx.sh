#!/usr/bin/env bash
# Times the DOCX conversion of one calculation-report-sized RTF file three ways, ROUNDS times
# each (default 5, taken in turns so that a busy machine weighs on all three alike), and prints
# every time, the medians and the ratio of ours to LibreOffice's:
#   ours     ConvertWithWord through the program's "Word.Application" server, one process for
#            all rounds as in the program (its first round also makes the private profile)
#   soffice  soffice --headless --convert-to docx with LibreOffice's default profile (made
#            once before timing)
#   fresh    the same with a brand-new private profile every round
# Usage: bench/convert_docx.sh [ROUNDS]   (after tools/build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
driver=build/bench/convert_docx_driver
source bench/timing.sh
require_driver convert_docx.sh "$driver"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source="$work/izvjestaj.rtf"
{
    printf '{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n'
    printf '\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1417\r\n'
    printf '\\f0\\fs32\\b Prora\\'"'"'e8un za\\'"'"'9atitnog sloja betona\\b0\\fs22\\par\r\n'
    for i in $(seq 1 40); do
        printf 'Korak %d: c_min,dur = 25 mm, \\'"'"'81c_dev = 10 mm, c_nom = 35 mm\\par\r\n' "$i"
    done
    printf '}\r\n'
} >"$source"

time_soffice() {  # extra soffice arguments...
    local start
    start=$(now_ms)
    soffice "$@" --headless --convert-to docx --outdir "$work/out" "$source" >/dev/null 2>&1
    echo $(($(now_ms) - start))
}

soffice --headless --convert-to docx --outdir "$work/warm" "$source" >/dev/null 2>&1

coproc DRIVER { "$driver" "$source" "$work"; }
ours=()
theirs=()
fresh=()
for i in $(seq 1 "$rounds"); do
    echo go >&"${DRIVER[1]}"
    read -r t <&"${DRIVER[0]}"
    if [[ $t == failed ]]; then
        echo "convert_docx.sh: the conversion through the server failed" >&2
        exit 1
    fi
    ours+=("$t")
    theirs+=("$(time_soffice)")
    fresh+=("$(time_soffice "-env:UserInstallation=file://$work/profile$i")")
done

driver_input=${DRIVER[1]}
exec {driver_input}>&-
wait "$DRIVER_PID"

echo "DOCX conversion of one report, $rounds rounds, milliseconds"
printf '  ours     %s\n' "${ours[*]}"
printf '  soffice  %s\n' "${theirs[*]}"
printf '  fresh    %s\n' "${fresh[*]}"
m_ours=$(median "${ours[@]}")
m_theirs=$(median "${theirs[@]}")
m_fresh=$(median "${fresh[@]}")
echo "median: ours $m_ours, soffice $m_theirs, fresh profile $m_fresh"
awk -v a="$m_ours" -v b="$m_theirs" -v c="$m_fresh" \
    'BEGIN {printf "ratio ours/soffice %.2f, fresh profile/soffice %.2f\n", a / b, c / b}'
