#!/usr/bin/env bash
# Makes the workbook fixtures in workbooks/ with LibreOffice, so that the table reader is
# tested on files another program saved. Each table is written as flat ODS XML (.fods: typed
# cells, a formula with its kept result, an empty cell, a second sheet) and converted with
# `soffice --headless --convert-to` into .xlsx and .ods. tablica.* hold the same members as
# workbooks/tablica.csv. The results are committed; run this again only to change them.
# preko-kraja.xlsx is not made here: it is kept as the workbook fuzzer found it (a damaged sheet
# on which the XML parser once read past the end of its buffer).
set -euo pipefail
cd "$(dirname "$0")/workbooks"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Cells: s TEXT (a text cell), n NUMBER (a number cell), f FORMULA VALUE (a formula cell with
# its kept result), e (an empty cell). Rows: row CELL...; r (an empty row).
s() { printf '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' "$1"; }
n() { printf '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' "$1" "$1"; }
f() { printf '<table:table-cell table:formula="%s" office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' "$1" "$2" "$2"; }
e() { printf '<table:table-cell/>'; }
row() { printf '<table:table-row>'; for cell in "$@"; do printf '%s' "$cell"; done; printf '</table:table-row>\n'; }
r() { printf '<table:table-row><table:table-cell/></table:table-row>\n'; }
sheet() { printf '<table:table table:name="%s">\n' "$1"; cat; printf '</table:table>\n'; }

document() {
  cat <<'HEAD'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
HEAD
  cat
  printf '</office:spreadsheet></office:body></office:document>\n'
}

# The table of tablica.csv: the project rows above the header, a header with diacritics and
# blanks, numbers as number cells (10.5 among them), a diameter as a text cell and one as a
# formula (=8*2, kept 16), empty cells and an empty row; a second sheet that is not read.
{
  {
    row "$(s projekt)" "$(s 'Stambena zgrada Trešnjevka')"
    row "$(s autor)" "$(s 'Ivana Đurić')"
    r
    row "$(s Oznaka)" "$(s Razređi)" "$(s Promjer)" "$(s Odstupanje)" "$(s 'Vijek 100')" \
      "$(s Smanjenje)" "$(s Prednapeto)" "$(s Temelj)"
    row "$(s 'Temeljna ploča')" "$(s XC2)" "$(f 'of:=8*2' 16)" "$(e)" "$(e)" "$(e)" "$(e)" "$(s tlo)"
    row "$(s 'Greda „G-1“')" "$(s 'XC4, XF1')" "$(n 12)" "$(n 10.5)" "$(s da)"
    row "$(s 'Stubište, krak 2')" "$(s XD1)" "$(s 14)" "$(n 5)" "$(e)" "$(n 1)"
    r
    row "$(s Žardinijera)" "$(s XC4+XF3)" "$(n 10)" "$(e)" "$(e)" "$(e)" "$(s ne)"
  } | sheet Elementi
  row "$(s 'Bilješke')" "$(s 'ovaj list se ne čita')" | sheet Drugi
} | document >"$work/tablica.fods"

# A workbook whose only sheet is empty.
r | sheet Prazno | document >"$work/prazna.fods"

# A first sheet with no header (the table stands on the second sheet).
{
  row "$(s 'Popis elemenata je na drugom listu')" | sheet Uvod
  { row "$(s oznaka)" "$(s razredi)" "$(s promjer)"; row "$(s A)" "$(s XC1)" "$(n 12)"; } | sheet Elementi
} | document >"$work/bez-zaglavlja.fods"

profile="file://$work/profile"
for name in tablica prazna bez-zaglavlja; do
  for type in xlsx ods; do
    soffice -env:UserInstallation="$profile" --headless --convert-to "$type" \
      --outdir "$work" "$work/$name.fods" >/dev/null
    cp "$work/$name.$type" .
  done
done

# The cell kinds a spreadsheet holds, as an engineer's CSV opened in LibreOffice Calc becomes
# them (special numbers recognised, formulas evaluated): a date, a percentage, a time, formula
# results (a number and an error) and a rich-text cell as text. vrste-excel.xlsx and
# vrste-openpyxl.xlsx (make-xlsx-by-hand.py) hold the same cells as other writers save them.
for type in ods xlsx; do
  soffice -env:UserInstallation="$profile" --headless --convert-to "$type" \
    --infilter="CSV:59,34,76,1,,1050,false,true,false,false,false,-1,true" \
    --outdir "$work" vrste.csv >/dev/null
  cp "$work/vrste.$type" .
done

# A workbook cut short, as a broken download leaves it.
head -c 2000 tablica.xlsx >odrezana.xlsx

# A workbook whose central directory claims about 4 GB unpacked for its first entry (the
# fuzzer's find: the unpacker would size its buffer by the claim).
cp tablica.xlsx prevelika.xlsx
offset=$(grep -obUaP 'PK\x01\x02' prevelika.xlsx | head -n 1 | cut -d: -f1)
printf '\xf0\xff\xff\xf7' | dd of=prevelika.xlsx bs=1 seek=$((offset + 24)) conv=notrunc status=none

# A workbook whose central directory claims about 4 GB of packed data for its first entry, past
# the archive's end (the library would size a buffer by that claim).
cp tablica.xlsx izvan-datoteke.xlsx
offset=$(grep -obUaP 'PK\x01\x02' izvan-datoteke.xlsx | head -n 1 | cut -d: -f1)
printf '\x80\xfa\xff\xff' | dd of=izvan-datoteke.xlsx bs=1 seek=$((offset + 20)) conv=notrunc status=none

# Well-formed XML on which a spreadsheet library's import once dereferenced null: the rows'
# style given a family that is not a row style (the sheet reads as tablica.ods).
mkdir "$work/stil"
(cd "$work/stil" && unzip -q "$OLDPWD/tablica.ods" &&
  sed -i 's/style:name="ro1" style:family="table-row"/style:name="ro1" style:family="table-corow"/' content.xml &&
  rm -f "$OLDPWD/nepoznati-stil.ods" &&
  zip -q -X -0 "$OLDPWD/nepoznati-stil.ods" mimetype &&
  zip -q -X -r "$OLDPWD/nepoznati-stil.ods" . -x mimetype)

# The same with the columns' style given a family that is not a column style (an assertion of
# that import ended the process).
mkdir "$work/stupac"
(cd "$work/stupac" && unzip -q "$OLDPWD/tablica.ods" &&
  sed -i 's/style:name="co1" style:family="table-column"/style:name="co1" style:family="table-cocol"/' content.xml &&
  rm -f "$OLDPWD/nepoznati-stil-stupca.ods" &&
  zip -q -X -0 "$OLDPWD/nepoznati-stil-stupca.ods" mimetype &&
  zip -q -X -r "$OLDPWD/nepoznati-stil-stupca.ods" . -x mimetype)
