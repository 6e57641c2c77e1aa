# Shared by the timing scripts in bench/: source it after `set -euo pipefail`.

# Epoch milliseconds.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The median of the numbers given as arguments.
median() {
    printf '%s\n' "$@" | sort -n |
        awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'
}

# Stops the script with a hint when a benchmark driver has not been built.
require_driver() {  # script-name driver-path
    if [[ ! -x $2 ]]; then
        echo "$1: $2 is missing; run tools/build first" >&2
        exit 1
    fi
}

# A table of n members cycling through realistic rows (Windows-1250, ";" as a spreadsheet saves).
make_table() {  # n file
    {
        printf 'projekt;Mjerni objekt\r\noznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n'
        awk -v n="$1" 'BEGIN {
            split("XC2|XC1|XC4, XF1|XD3+XC4|XD1 XC3|XC3|XS1|XF4, XD3", cls, "|")
            split("20|16|12|16|20|12|14|16", dia, "|")
            split("tlo||||podloga|||", tem, "|")
            for (i = 1; i <= n; i++) {
                k = (i - 1) % 8 + 1
                printf "Element %d;%s;%s;10;%s;%s;%s;%s\r\n", i, cls[k], dia[k],
                       (i % 5 == 0 ? "da" : ""), (i % 7 == 0 ? "da" : ""),
                       (i % 11 == 0 ? "da" : ""), tem[k]
            }
        }'
    } >"$2"
}
