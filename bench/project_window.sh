#!/usr/bin/env bash
# The project window with a building of ROWS members (10,000 unless given) against the command-line
# program doing the same work. Makes the table, runs bench_project_window (opening, one cell edit
# with its recalculation and repaint, scrolling a page, the summary RTF; offscreen) and times the
# command line reading and calculating the table (summary to stdout) and writing the summary RTF,
# medians of RUNS runs; the window's peak memory opening the table against opening a tenth of it
# gives the bytes each further member takes. A second table of as many members fills every column
# and names a parameter set: the window opens it and recalculates every member when the set
# changes. Not a test: it prints figures.
# Usage: bench/project_window.sh [ROWS] [RUNS] [BUILD-DIR]
set -euo pipefail
rows=${1:-10000}
runs=${2:-9}
build=${3:-$(cd "$(dirname "$0")/.." && pwd)/build}
source "$(dirname "$0")/timing.sh"
driver=$build/bench/bench_project_window
cli=$build/bin/valdorin-sloj-cli
require_driver project_window.sh "$driver"
require_driver project_window.sh "$cli"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A building's kinds of members over and over, as a spreadsheet saves them (";", CR LF).
building() {  # rows
    awk -v rows="$1" 'BEGIN {
        n = split("XC2|XC4, XF1|XC1|XC4+XF3|XC3|XC4, XD3, XF4|XC2+XD3|XS1|X0", cls, "|")
        split("12 16 20 25 10 14", dia, " ")
        split("|podloga|||tlo||", tem, "|")
        printf "projekt;Mjerilo %d elemenata\r\n", rows
        printf "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
        for (i = 1; i <= rows; i++) {
            printf "Element %d;%s;%s;%s;%s;%s;%s;%s\r\n", i, cls[(i % n) + 1], dia[(i % 6) + 1],
                (i % 4 ? 10 : 5), (i % 7 ? "" : "da"), (i % 5 ? "" : "da"), (i % 11 ? "" : "da"),
                tem[(i % 7) + 1]
        }
    }'
}
table=$work/zgrada.csv
building "$rows" >"$table"

# The same kinds with every optional column filled in turn, and a national set beside it.
full=$work/zgrada-svi.csv
"$cli" --print-parameters |
    sed 's/"dc_dev": 10/"dc_dev": 5/; s/"naziv": "[^"]*"/"naziv": "Nacionalni dodatak"/' >"$work/na.json"
awk -v rows="$rows" 'BEGIN {
    n = split("XC2|XC4, XF1|XC1|XC4+XF3|XC3|XC4, XD3, XF4|XC2+XD3|XS1|X0", cls, "|")
    split("12 16 20 25 10 14", dia, " ")
    printf "projekt;Mjerilo %d elemenata, svi stupci\r\nparametri;na.json\r\n", rows
    printf "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;"
    printf "kontrola;neravno;snop;agregat;kabel;natega;dc_dur_gama;dc_dur_st;dc_dur_add;spone\r\n"
    for (i = 1; i <= rows; i++) {
        pre = i % 9 == 0 || i % 9 == 1
        printf "Element %d;%s;%s;;%s;;%s;%s;", i, cls[(i % n) + 1], dia[(i % 6) + 1],
            (i % 7 ? "" : "da"), (pre ? "da" : ""), (i % 13 ? "" : "podloga")
        printf "%s;%s;%s;%s;%s;%s;%s;", (i % 3 ? "" : "da"), (i % 4 ? "" : "da"),
            (i % 5 ? "" : "da"), (i % 6 || pre ? "" : "2"), (i % 2 ? "" : "40"),
            (i % 9 == 0 ? "60x40" : ""), (i % 9 == 1 ? "uze" : "")
        printf "%s;%s;%s;%s\r\n", (i % 8 ? "" : "5"), (i % 10 ? "" : "0"), (i % 12 ? "" : "0"),
            (i % 3 ? "8" : "")
    }
}' >"$full"

echo "== window ($rows rows, offscreen)"
VS_BENCH_TABLE=$table VS_BENCH_FULL_TABLE=$full VS_BENCH_PARAMETERS=$work/na.json \
    "$driver" --benchmark_counters_tabular=true 2>/dev/null

# The memory a window holding the table takes: one opening alone, its peak resident size; the
# same for a tenth of the rows gives what each further member takes.
peak_kib() {  # table
    VS_BENCH_TABLE=$1 /usr/bin/time -f "%M" "$driver" \
        --benchmark_filter='BM_OpenTable/iterations:1' 2>&1 >/dev/null | tail -1
}
echo "== window opening the table once ($(du -h "$table" | cut -f1)), peak memory"
small=$work/zgrada-desetina.csv
building $((rows / 10)) >"$small"
peak=$(peak_kib "$table")
peak_small=$(peak_kib "$small")
echo "peak resident: $peak KiB ($((rows / 10)) rows: $peak_small KiB)"
if ((rows - rows / 10 > 0)); then
    echo "per member: $(((peak - peak_small) * 1024 / (rows - rows / 10))) bytes"
fi

time_ms() {  # the wall time of one run of the command, in milliseconds
    local start end
    start=$(now_ms)
    "$@" >/dev/null 2>&1 || true
    end=$(now_ms)
    echo $((end - start))
}
"$cli" --table "$table" >/dev/null 2>&1 || true  # warm the file cache
stdout_times=()
summary_times=()
for ((i = 0; i < runs; i++)); do
    stdout_times+=("$(time_ms "$cli" --table "$table")")
    summary_times+=("$(time_ms "$cli" --table "$table" --summary "$work/cli.rtf")")
done
echo "== command line ($rows rows, whole process, median of $runs)"
echo "read and calculate, summary to stdout: $(median "${stdout_times[@]}") ms"
echo "same with the summary RTF:            $(median "${summary_times[@]}") ms"
[[ -s "$work/cli.rtf" ]] || echo "(the command line wrote no summary RTF)"
