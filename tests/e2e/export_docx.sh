#!/usr/bin/env bash
# The report export in a real X server, as an engineer would do it: start the program with a
# recording xdg-open first on the PATH, click "Izvještaj", type a file name in the save dialog,
# pick the Word (or PDF) entry in its file-type list and confirm. The document must appear,
# the temporary RTF must be gone, and the desktop must have been asked to open the document.
# Once the window is closed, nothing of the office suite may be left: no office process of the
# program's private folder, no folder, no socket.
# Usage: export_docx.sh PROGRAM X11-CLOSE OUTPUT-FOLDER [docx|pdf]   (screenshots are left in
# OUTPUT-FOLDER; docx unless told)
# With VS_E2E_TIMES=FILE it also appends "click <ms> done <ms>" (epoch milliseconds) to FILE.
set -euo pipefail
program=$(realpath "$1")
closer=$(realpath "$2")
out=$3
format=${4:-docx}
mkdir -p "$out"
case $format in
docx) entry_steps=1 ;; # "Word dokument (*.docx)", the second entry
pdf) entry_steps=3 ;;  # "PDF dokument (*.pdf)", the fourth entry
*) echo "e2e: unknown format $format" >&2 && exit 2 ;;
esac

source "$(dirname "$0")/x_session.sh"
now_ms() { echo $(($(date +%s%N) / 1000000)); }

mkdir -p "$work/izvjestaji"
start_x_server
record_opener
# Qt's own dialog needs no desktop; keep the program's own settings out of the user's home,
# and its private temporary folder where the check can see it.
export HOME="$work" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
start_program "$program"
wait_for_paint "$work/window.ppm" || true

# BitBtn1 ("Izvještaj") lies at 224,328 and is 121 x 49: click its middle.
xdotool mousemove --window "$window" $((224 + 60)) $((328 + 24)) click 1
dialog=$(find_other_window 10) || fail "no save dialog after the click"
sleep 1  # let the dialog fill its folder view before it is photographed
xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_save_dialog.png"
echo "e2e: save dialog '$(xdotool getwindowname "$dialog")'"

# The name field has the focus: Tab to the file-type list and step down to the entry of the
# format, then Shift+Tab back and replace the offered name. The type comes first because a
# typed path opens the name field's completion list, which would take the arrow keys.
target="$work/izvjestaji/zid"
xdotool key Tab
for _ in $(seq "$entry_steps"); do xdotool key Down; done
sleep 0.3
xdotool key shift+Tab
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$target"
sleep 0.5
xwd -silent -id "$dialog" | xwdtopnm 2>/dev/null | pnmtopng >"$out/e2e_save_dialog_$format.png"
click=$(now_ms)
xdotool key Return

wait_for_opened 30 "the export"
done_at=$(now_ms)
[[ -n "${VS_E2E_TIMES:-}" ]] && echo "click $click done $done_at" >>"$VS_E2E_TIMES"

ls -la "$work/izvjestaji" >&2
[[ -s "$target.$format" ]] || fail "no zid.$format was written"
if [[ $format == pdf ]]; then
    [[ $(head -c 5 "$target.pdf") == %PDF- ]] || fail "zid.pdf is not a PDF document"
    pdftotext "$target.pdf" - | grep -q "Proračun zaštitnog sloja betona" ||
        fail "zid.pdf lacks the report's title"
else
    [[ $(head -c 2 "$target.docx") == PK ]] || fail "zid.docx is not a Word document"
fi
[[ -e "${target}_privremeno.rtf" ]] && fail "the temporary RTF is still there"
[[ -e "$target.rtf" ]] && fail "an RTF fallback was written although the office succeeded"
grep -qx "file://$target.$format" "$work/opened.log" ||
    fail "the desktop was asked to open $(cat "$work/opened.log"), not $target.$format"

# The warm office started when the dialog opened: its private folder and socket.
run_folder=$(ls -d "$TMPDIR"/valdorin-sloj-rad-* 2>/dev/null | head -n 1) || true
[[ -n "$run_folder" ]] || fail "the program made no private folder for the office"
sockets=$(cat "$run_folder/uticnice" 2>/dev/null) || true
[[ -n "$sockets" ]] || fail "no warm office ran (no socket noted)"

close_program "$closer"
sleep 0.5
pgrep -f -- "$(basename "$run_folder")" >/dev/null && fail "an office process outlived the program"
[[ -e "$run_folder" ]] && fail "the private folder $run_folder outlived the program"
for socket in $sockets; do
    [[ -e "$socket" ]] && fail "the office's socket $socket outlived the program"
done
echo "e2e: ${format^^} written through the dialog in $((done_at - click)) ms, temporary RTF" \
    "gone, document opened; nothing of the office left"
