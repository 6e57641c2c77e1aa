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
