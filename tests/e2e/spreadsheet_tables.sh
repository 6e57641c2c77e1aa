#!/usr/bin/env bash
# A building kept in LibreOffice Calc reads as its CSV does. The CSV an engineer types (a date
# above the table, the project and its parameter set, a notes column with a percentage and text,
# members named with "Ø" and "Δ", a set whose name holds "Δ") is opened by Calc with its special
# numbers recognised and saved as .ods and .xlsx (soffice --convert-to); the command line then
# runs each of the three files in a folder of its own. What it prints and says, the summary, the
# member reports and the results table (read back by Calc into CSV) are the same for all three.
# The percentage is typed as Calc shows it ("5.00%"), so that the text a person sees is the same
# in the CSV and in the workbooks.
# Usage: spreadsheet_tables.sh CLI
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
office() { soffice -env:UserInstallation="file://$work/profil" --headless "$@" >/dev/null 2>&1; }

cat >"$work/skup.json" <<'EOF'
{"naziv": "Nacionalni dodatak (Δc,dev 5 mm)", "dc_dev": 5}
EOF
cat >"$work/zgrada.csv" <<'EOF'
Datum;2026-12-17
projekt;Poslovna zgrada Ø
parametri;skup.json
oznaka;razredi;promjer;odstupanje;napomena
PIL-1 Bušeni pilot Ø80;XC2;20;;5.00%
Z-1 Zid Δ;XC3;16;10;provjereno
G-1 Greda;XC4, XF1;12;;
EOF

# Calc opens the CSV in its own (English) locale: ";" separated, UTF-8, special
# numbers (the date, the percentage) recognised, formulas evaluated.
for type in ods xlsx; do
  office --convert-to "$type" --infilter="CSV:59,34,76,1,,1033,false,true,false,false,false,-1,true" \
    --outdir "$work" "$work/zgrada.csv"
  [[ -s "$work/zgrada.$type" ]] || fail "LibreOffice did not save zgrada.$type"
done
unzip -p "$work/zgrada.ods" content.xml | grep -q 'office:value-type="percentage"' ||
  fail "Calc did not keep 5% as a percentage: the check would prove nothing"
unzip -p "$work/zgrada.ods" content.xml | grep -q 'office:value-type="date"' ||
  fail "Calc did not keep the date as a date: the check would prove nothing"

for type in csv ods xlsx; do
  run=$work/$type
  mkdir "$run"
  cp "$work/zgrada.$type" "$work/skup.json" "$run/"
  status=0
  (cd "$run" && "$cli" --table "zgrada.$type" --summary zbirni.rtf --reports izvjestaji \
    --results rezultati.xlsx --date 17.12.2026. >ispis.txt 2>greske.txt) || status=$?
  [[ $status == 0 ]] || fail "$type: status $status: $(cat "$run/greske.txt")"
  sed -i "s|$run/|MAPA/|g; s|zgrada\.$type|zgrada.TABLICA|g" "$run/ispis.txt" "$run/greske.txt"
  office --convert-to "csv:Text - txt - csv (StarCalc):59,34,76" --outdir "$run/natrag" \
    "$run/rezultati.xlsx"
  [[ -s "$run/natrag/rezultati.csv" ]] || fail "$type: Calc did not read the results back"
  rm "$run/zgrada.$type" "$run/rezultati.xlsx"
done

grep -q "PIL-1 Bušeni pilot Ø80" "$work/csv/ispis.txt" || fail "the member named with Ø is not printed"
grep -q ";5.00%;" "$work/csv/natrag/rezultati.csv" || fail "the notes column is not in the results"
grep -q "^Parametri: Nacionalni dodatak (Δc,dev 5 mm)" "$work/csv/greske.txt" ||
  fail "the table's set was not used, or its name lost the Δ"
grep -q "skup parametara;Nacionalni dodatak (Δc,dev 5 mm)" "$work/csv/natrag/rezultati.csv" ||
  fail "the results do not name the set with its Δ"
grep -q 'Nacionalni dodatak (\\u916?c,dev 5 mm)' "$work/csv/zbirni.rtf" ||
  fail "the summary does not name the set with its Δ"
for type in ods xlsx; do
  diff -r "$work/csv" "$work/$type" >"$work/razlike.txt" ||
    fail "$type differs from the CSV run: $(head -n 40 "$work/razlike.txt")"
done
echo "ok: the building read from .csv, .ods and .xlsx gives the same members, reports and results"
