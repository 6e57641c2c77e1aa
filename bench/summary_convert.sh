#!/usr/bin/env bash
# The summary report of a large building converted by LibreOffice Writer, timed whole through
# valdorin-sloj-cli (read, calculate, write the RTF, convert): DOCX and PDF for each member
# count, one run each (a conversion takes long enough). Prints wall-clock seconds and the
# office's CPU seconds, the document's pages and whether it was converted (exit status 0) or
# kept as RTF (3).
# Usage: bench/summary_convert.sh [MEMBERS...]   (default: 2000 10000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/timing.sh"
cli=${CLI:-$here/../build/bin/valdorin-sloj-cli}
require_driver summary_convert.sh "$cli"
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(2000 10000)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pages of a PDF, or of a DOCX as its properties count them.
pages() {  # file
    case $1 in
    *.pdf) pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ {print $2}' ;;
    *.docx) unzip -p "$1" docProps/app.xml 2>/dev/null | sed -n 's:.*<Pages>\([0-9]*\)</Pages>.*:\1:p' ;;
    esac
}

printf '%-8s %-5s %9s %9s %6s %s\n' members type wall_s cpu_s pages status
for n in "${counts[@]}"; do
    make_table "$n" "$work/t$n.csv"
    for type in docx pdf; do
        rm -rf "$work/out" && mkdir -p "$work/out"
        t0=$(now_ms)
        status=0
        # CPU of the program and every child it waited for (the office included).
        /usr/bin/time -o "$work/cpu" -f '%U %S' "$cli" --table "$work/t$n.csv" \
            --summary "$work/out/z.$type" >/dev/null 2>"$work/err" || status=$?
        wall=$(($(now_ms) - t0))
        printf '%-8s %-5s %9s %9s %6s %s\n' "$n" "$type" \
            "$(awk -v ms="$wall" 'BEGIN {printf "%.1f", ms / 1000}')" \
            "$(awk '{printf "%.1f", $1 + $2}' "$work/cpu")" "$(pages "$work/out/z.$type")" \
            "$([[ $status -eq 0 ]] && echo converted || echo "status $status: $(tail -1 "$work/err")")"
    done
done
