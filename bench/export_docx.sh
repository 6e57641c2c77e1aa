#!/usr/bin/env bash
# Times the window's DOCX (or PDF) export of the calculation report, from the click on
# "Izvještaj" to the finished file handed to the desktop (offscreen, the save dialog answered
# through its seam), three ways, against LibreOffice's own conversion of the same RTF report:
#   unprepared  the office started cold for every export, private profile kept but unprepared
#   prepared    the same on the prepared profile
#   warm        handed to the warm office that started when the dialog opened
#   soffice     soffice --headless --convert-to FORMAT with LibreOffice's default profile (made
#               once before timing): the raw cold conversion, the anchor
# ROUNDS rounds each (default 5), taken in turns so that a busy machine weighs on all alike;
# prints every time, the medians and each median's ratio to the anchor.
# Usage: bench/export_docx.sh [ROUNDS] [docx|pdf]   (after tools/build)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
format=${2:-docx}
driver=build/bench/export_docx_driver
source bench/timing.sh
require_driver export_docx.sh "$driver"

work=$(mktemp -d)
mkdir -p "$work/out" "$work/anchor"
modes=(unprepared prepared warm)
declare -A in out pids times
cleanup() {
    for m in "${modes[@]}"; do
        [[ -n "${pids[$m]:-}" ]] && kill "${pids[$m]}" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

for m in "${modes[@]}"; do
    mkfifo "$work/$m.in" "$work/$m.out"
    "$driver" "$work/out" "$m" "$format" <"$work/$m.in" >"$work/$m.out" 2>/dev/null &
    pids[$m]=$!
    exec {fd}>"$work/$m.in"
    in[$m]=$fd
    exec {fd}<"$work/$m.out"
    out[$m]=$fd
    read -r ready _ <&"${out[$m]}"
    [[ $ready == ready ]] || { echo "export_docx.sh: the $m driver did not start" >&2; exit 1; }
done
source="$work/out/izvjestaj.rtf"
soffice --headless --convert-to "$format" --outdir "$work/anchor" "$source" >/dev/null 2>&1

anchor=()
for i in $(seq 1 "$rounds"); do
    for m in "${modes[@]}"; do
        echo go >&"${in[$m]}"
        read -r t <&"${out[$m]}"
        if [[ $t == failed ]]; then
            echo "export_docx.sh: the $m export fell back to RTF" >&2
            exit 1
        fi
        times[$m]="${times[$m]:-} $t"
    done
    start=$(now_ms)
    soffice --headless --convert-to "$format" --outdir "$work/anchor" "$source" >/dev/null 2>&1
    anchor+=($(($(now_ms) - start)))
done
for m in "${modes[@]}"; do
    # Each driver also holds the pipes of those started before it: it is told to end.
    echo quit >&"${in[$m]}"
    wait "${pids[$m]}" || true
    pids[$m]=""
done

m_anchor=$(median "${anchor[@]}")
echo "${format^^} export of the calculation report, $rounds rounds, milliseconds (click to file)"
for m in "${modes[@]}"; do
    # shellcheck disable=SC2086
    med=$(median ${times[$m]})
    printf '  %-10s %s   median %s, %s of soffice\n' "$m" "${times[$m]# }" "$med" \
        "$(awk -v a="$med" -v b="$m_anchor" 'BEGIN {printf "%.3f", a / b}')"
done
printf '  %-10s %s   median %s (soffice --headless --convert-to %s, same RTF)\n' soffice \
    "${anchor[*]}" "$m_anchor" "$format"
