#!/usr/bin/env bash
# The program as a packager builds it and a user installs it:
#   1. a plain Release build with BUILD_TESTING=OFF makes only the programs, the manual and the
#      template, with no compiler warning;
#   2. the Debian package (tools/make-deb: Release, Debian's hardening flags) builds with no
#      warning, and lintian finds no error in it (its full output is printed);
#   3. the installed desktop entry passes desktop-file-validate, the metainfo appstreamcli;
#   4. unpacked into a staging root, it holds exactly tests/package/installed-files.txt;
#   5. the installed valdorin-sloj-cli calculates, tells the package's version, links Qt Core
#      but no Qt Gui, and reads the sample workbook through the installed workbook helper; both manual pages render with man -l without a warning; the window
#      answers --version and --help without a display;
#   6. the installed window finds its files in the staging share folder: in Xvfb, Help hands
#      .../share/valdorin-sloj/help.pdf to the desktop's opener; offscreen (staged_window), Help
#      and the template export find the installed help.pdf and t1.rtf.
# Usage: tests/package/check.sh BUILD-DIR   (a build with the tests, for staged_window and
# x11_close; tools/test passes build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
build=$(realpath "${1:-build}")
jobs=${VS_JOBS:-$(nproc)}
step() { echo "== package: $*"; }

source tests/e2e/x_session.sh   # $work, fail, start_x_server, record_opener, start_program

step "plain Release build, BUILD_TESTING=OFF"
release=$work/release
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/release.log" 2>&1 ||
  fail "configuring the Release build failed: $(tail -n 20 "$work/release.log")"
cmake --build "$release" -j "$jobs" >>"$work/release.log" 2>&1 ||
  fail "the Release build failed: $(tail -n 40 "$work/release.log")"
if grep -q "warning:" "$work/release.log"; then
  grep -B2 -A6 "warning:" "$work/release.log" >&2
  fail "the Release build printed warnings"
fi
built=$(cd "$release/bin" && ls | tr '\n' ' ')
[[ "$built" == "help.pdf t1.rtf valdorin-sloj valdorin-sloj-cli valdorin-sloj-projekt valdorin-sloj-workbook " ]] ||
  fail "the Release build made '$built' in bin/, not just the programs, the workbook helper, the manual and the template"
[[ ! -e "$release/tests" && ! -e "$release/bench" ]] || fail "BUILD_TESTING=OFF still built tests or benchmarks"
echo "Release build: no warning; bin/ holds $built"

step "Debian package"
VS_DEB_JOBS=$jobs tools/make-deb
deb=$(ls build-deb/valdorin-sloj_*_amd64.deb)
if grep -q "warning:" build-deb/build.log; then
  grep -B2 -A6 "warning:" build-deb/build.log >&2
  fail "the package build printed warnings"
fi
echo "package build (hardening=+all): no warning"
echo "$deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends Suggests Installed-Size

step "lintian"
lintian --fail-on error --info --display-info --pedantic "$deb" 2>&1 | grep -v '^N:' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports an error in $deb"

step "staging root"
stage=$work/stage
dpkg-deb -x "$deb" "$stage"
(cd "$stage" && find . -type f -o -type l | sed 's/^\.//' | LC_ALL=C sort) >"$work/files.txt"
diff -u tests/package/installed-files.txt "$work/files.txt" || fail "the installed files differ from tests/package/installed-files.txt"
echo "$(wc -l <"$work/files.txt") files, as listed"

for entry in "$stage"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
done
for meta in "$stage"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net "$meta" || fail "appstreamcli validate: $meta"
done

step "installed command-line program"
version=$(dpkg-parsechangelog -S Version)
cli=$stage/usr/bin/valdorin-sloj-cli
[[ "$("$cli" --version)" == "valdorin-sloj-cli $version" ]] ||
  fail "valdorin-sloj-cli --version gives '$("$cli" --version)', the package is $version"
"$cli" --class XC3 --diameter 16 --dcdev 10 >"$work/cli.txt"
head -n 2 "$work/cli.txt"
grep -qx "Zaštitni sloj betona: c_nom = 35 mm" "$work/cli.txt" || fail "the installed CLI did not give c_nom = 35 mm"
libs=$(ldd "$cli")
grep -q libQt6Core <<<"$libs" || fail "valdorin-sloj-cli does not link Qt Core"
if grep -Eq "libQt6(Gui|Widgets)|libX11|libGL|libxcb" <<<"$libs"; then
  fail "valdorin-sloj-cli links the window stack: $libs"
fi
echo "valdorin-sloj-cli links $(grep -c '=>' <<<"$libs") libraries, Qt Core only"
# The workbook is parsed by the helper in libexec/valdorin-sloj/, found from /usr/bin.
"$cli" --table "$stage/usr/share/valdorin-sloj/primjer-zgrada.xlsx" >"$work/workbook.txt" ||
  fail "the installed CLI did not read the sample workbook through its helper: $(cat "$work/workbook.txt")"
"$cli" --table "$stage/usr/share/valdorin-sloj/primjer-zgrada.csv" | cmp -s - "$work/workbook.txt" ||
  fail "the installed CLI read the sample workbook otherwise than the sample CSV"
echo "the sample workbook read through $stage/usr/libexec/valdorin-sloj/valdorin-sloj-workbook"

step "manual pages"
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/page.err" ||
    fail "man -l $page failed: $(cat "$work/page.err")"
  [[ ! -s "$work/page.err" ]] || fail "man -l $page warns: $(cat "$work/page.err")"
  grep -q "^IME" "$work/page.txt" || fail "man -l $page shows no IME section"
  echo "$(basename "$page"): $(wc -l <"$work/page.txt") lines, no warning"
done

step "installed window without a display"
window_program=$stage/usr/bin/valdorin-sloj
[[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$window_program" --version)" == "valdorin-sloj $version" ]] ||
  fail "valdorin-sloj --version is wrong"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$window_program" --help | grep -q "^Upotreba: valdorin-sloj" ||
  fail "valdorin-sloj --help shows no usage"
echo "--version and --help answered on the terminal"

step "installed window finds its files in the staging share folder"
manual=$stage/usr/share/valdorin-sloj/help.pdf
cp "$build/tests/staged_window" "$stage/usr/bin/staged_window"
QT_QPA_PLATFORM=offscreen "$stage/usr/bin/staged_window" "$manual" "$work/ispis.rtf" ||
  fail "the window built as installed did not find its files"
rm "$stage/usr/bin/staged_window"

start_x_server
record_opener
start_program "$window_program"
xprop -id "$window" _NET_WM_ICON WM_CLASS >"$work/xprop.txt"
grep -q "^_NET_WM_ICON(CARDINAL) = " "$work/xprop.txt" || fail "the window has no icon"
grep -q '^WM_CLASS(STRING) = "valdorin-sloj"' "$work/xprop.txt" ||
  fail "the window's class is not valdorin-sloj (StartupWMClass): $(grep WM_CLASS "$work/xprop.txt")"
# The Help button (SpeedButton1) lies at 248,16 and is 33 x 33: click its middle.
xdotool mousemove --window "$window" $((248 + 16)) $((16 + 16)) click 1
for _ in $(seq 50); do
  [[ -s "$work/opened.log" ]] && break
  sleep 0.1
done
[[ "$(cat "$work/opened.log" 2>/dev/null)" == "file://$manual" ]] ||
  fail "Help handed '$(cat "$work/opened.log" 2>/dev/null)' to the opener, not file://$manual"
echo "ok: Help in the installed window opens file://$manual; the window shows its icon"
"$build/tests/x11_close" "$window" || true
echo "== package: all checks passed"
