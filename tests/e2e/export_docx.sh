#!/usr/bin/env bash
# The report export in a real X server, as an engineer would do it: start the program with a
# recording xdg-open first on the PATH, click "Izvještaj", type a file name in the save dialog,
# pick the Word entry in its file-type list and confirm. The DOCX must appear, the temporary
# RTF must be gone, and the desktop must have been asked to open the DOCX.
# Usage: export_docx.sh PROGRAM X11-CLOSE OUTPUT-FOLDER   (screenshots are left in OUTPUT-FOLDER)
# With VS_E2E_TIMES=FILE it also appends "click <ms> done <ms>" (epoch milliseconds) to FILE.
set -euo pipefail
program=$(realpath "$1")
closer=$(realpath "$2")
out=$3
mkdir -p "$out"

source "$(dirname "$0")/x_session.sh"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

mkdir -p "$work/izvjestaji"
start_x_server
record_opener
# Qt's own dialog needs no desktop; keep the program's own settings out of the user's home.
export HOME="$work" XDG_CONFIG_HOME="$work/config"
start_program "$program"
for _ in $(seq 100); do
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$work/window.ppm"
    (($(ppmhist -noheader "$work/window.ppm" | wc -l) > 20)) && break
    sleep 0.1
done

# BitBtn1 ("Izvještaj") lies at 224,328 and is 121 x 49: click its middle.
xdotool mousemove --window "$window" $((224 + 60)) $((328 + 24)) click 1
dialog=""
for _ in $(seq 100); do
    dialog=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" | head -n 1) || true
    [[ -n "$dialog" ]] && break
    sleep 0.1
done
[[ -n "$dialog" ]] || fail "no save dialog after the click"
sleep 1  # let the dialog fill its folder view before it is photographed
xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_save_dialog.png"
echo "e2e: save dialog '$(xdotool getwindowname "$dialog")'"

# The name field has the focus: replace the offered name, then Tab to the file-type list and
# step down to its second entry, "Word dokument (*.docx)".
target="$work/izvjestaji/zid"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$target"
xdotool key Tab Down
sleep 0.3
xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_save_dialog_word.png"
click=$(now_ms)
xdotool key Return

for _ in $(seq 600); do
    [[ -s "$work/opened.log" ]] && break
    kill -0 "$app" 2>/dev/null || fail "the program ended during the export"
    sleep 0.05
done
done_at=$(now_ms)
[[ -s "$work/opened.log" ]] || fail "nothing was handed to the desktop within 30 s"
[[ -n "${VS_E2E_TIMES:-}" ]] && echo "click $click done $done_at" >>"$VS_E2E_TIMES"

ls -la "$work/izvjestaji" >&2
[[ -s "$target.docx" ]] || fail "no zid.docx was written"
[[ $(head -c 2 "$target.docx") == PK ]] || fail "zid.docx is not a Word document"
[[ -e "${target}_privremeno.rtf" ]] && fail "the temporary RTF is still there"
[[ -e "$target.rtf" ]] && fail "an RTF fallback was written although Word succeeded"
grep -qx "file://$target.docx" "$work/opened.log" ||
    fail "the desktop was asked to open $(cat "$work/opened.log"), not $target.docx"

"$closer" "$window" || fail "could not ask the window to close"
for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$app" || status=$?
app=""
((status == 0)) || fail "the program ended with status $status"
echo "e2e: DOCX written through the dialog in $((done_at - click)) ms, temporary RTF gone, DOCX opened"
