# Shared by the end-to-end checks and the soak: a private X server and the program in it.
# Source it after `set -euo pipefail`. It makes a scratch folder $work, removed at exit together
# with the X server and the program, and defines:
#   fail MESSAGE            print the message and the program's output, exit 1
#   start_x_server [WxH]    start Xvfb on a free display (1920x1080 unless given), export DISPLAY
#   start_window_manager    start openbox on it and wait until it manages windows
#   record_opener           put an xdg-open first on the PATH that appends its argument to
#                           $work/opened.log instead of opening anything
#   find_window SECONDS NAME-REGEX
#                           print the id of the first visible window so named once it shows;
#                           fail after SECONDS
#   find_other_window SECONDS
#                           print the id of the first visible window of $app other than
#                           $window (a dialog) once it shows; fail after SECONDS
#   type_into_dialog TEXT   replace the focused field's text with TEXT and press Enter
#   save_through_dialog KEYS NAME
#                           press KEYS, wait for the save dialog and save under NAME
#   wait_for_opened SECONDS WHAT
#                           wait until something was handed to the desktop (record_opener);
#                           fail if the program ends first (during WHAT) or after SECONDS
#   launch_program PROGRAM [ARG...]
#                           start it in $work, its output in $work/program.log; set $app
#   start_program PROGRAM   launch it, set $window once its window shows (started a second
#                           time, with the stacks of the first in the log, when it does not)
#   start_project PROGRAM TABLE
#                           launch the project window on TABLE (a file in $work), set $window
#                           once the window showing TABLE shows
#   shot FILE               screenshot of $window's client area as a PPM
#   colours PPM             the number of colours in the image
#   wait_for_paint FILE     shoot $window into FILE until it shows more than a blank window's
#                           colours; status 1 when it stays blank for 10 s
#   frame_of                print "X Y W H" of $window's frame: its place widened by the extents
#                           the window manager sets; status 1 while it sets none
#   frame_fits W H          $window's frame, extents set, lies wholly on the W x H screen
#   close_program CLOSER    ask $window to close as the window manager would (with the
#                           x11_close program CLOSER); fail unless the program then ends
#                           within 10 s with status 0

work=$(mktemp -d)
xvfb=""
wm=""
app=""
window=""
_x_session_cleanup() {
    [[ -n "$app" ]] && kill "$app" 2>/dev/null || true
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap _x_session_cleanup EXIT

fail() {
    echo "e2e: $*" >&2
    [[ -s "$work/program.log" ]] && sed 's/^/program: /' "$work/program.log" >&2
    exit 1
}

start_x_server() {
    # -displayfd: the server picks a free display and writes its number.
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s "$work/display" ]] && break
        sleep 0.1
    done
    [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # The number is written before every client is sure to get in (a window manager started at
    # once was seen failing to open the display on a loaded machine): wait until one does.
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "Xvfb takes no client on $DISPLAY: $(cat "$work/xvfb.log")"
}

start_window_manager() {
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$work/openbox.log")"
}

record_opener() {
    mkdir -p "$work/bin"
    cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened.log"
STUB
    chmod +x "$work/bin/xdg-open"
    export PATH="$work/bin:$PATH"
}

find_window() {
    # One search at a time, again and again: a window that closes while xdotool walks the tree
    # (a tooltip, a splash, the window manager's own) ends that search with an X error, which
    # is no reason to give up.
    local deadline=$((SECONDS + $1)) found
    while ((SECONDS < deadline)); do
        found=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

find_other_window() {
    local deadline=$((SECONDS + $1)) found
    while ((SECONDS < deadline)); do
        found=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -vx "$window" |
            head -n 1) || true
        [[ -n "$found" ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

type_into_dialog() {
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$1"
    xdotool key Return
}

save_through_dialog() {
    xdotool key "$1"
    find_other_window 10 >/dev/null || fail "no save dialog after $1"
    sleep 1  # the dialog fills its folder view and takes the focus
    type_into_dialog "$2"
}

wait_for_opened() {
    local deadline=$((SECONDS + $1))
    while ((SECONDS < deadline)); do
        [[ -s "$work/opened.log" ]] && return 0
        kill -0 "$app" 2>/dev/null || fail "the program ended during $2"
        sleep 0.05
    done
    fail "nothing was handed to the desktop within $1 s of $2"
}

launch_program() {
    (cd "$work" && exec "$@") >"$work/program.log" 2>&1 &
    app=$!
}

# What the program was doing when its window did not show: its end status, or the stacks of its
# threads while it still runs.
describe_program() {
    if ! kill -0 "$app" 2>/dev/null; then
        local status=0
        wait "$app" || status=$?
        echo "the program ended with status $status"
        return
    fi
    echo "the program still runs (state: $(awk '/^State:/ {print $2, $3}' "/proc/$app/status"))"
    command -v gdb >/dev/null &&
        timeout 60 gdb -p "$app" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)'
}

start_program() {
    launch_program "$1"
    window=$(find_window 60 '^Valdorin sloj betona$') && return 0
    # Seen once on a loaded machine and never reproduced: the stacks go to the log, and a second
    # start tells a fault of the program (it fails again) from a stall of the machine.
    echo "e2e: no window within 60 s of the first start; $(describe_program)" >&2
    kill -9 "$app" 2>/dev/null || true
    launch_program "$1"
    window=$(find_window 90 '^Valdorin sloj betona$') ||
        fail "no window titled 'Valdorin sloj betona'; $(describe_program)"
}

start_project() {
    launch_program "$1" "$2"
    window=$(find_window 90 "^${2//./\\.}.*projekt\$") || fail "no project window showing $2"
}

shot() { xwd -silent -id "$window" | xwdtopnm 2>/dev/null >"$1"; }
colours() { ppmhist -noheader "$1" | wc -l; }

wait_for_paint() {
    for _ in $(seq 100); do
        shot "$1"
        (($(colours "$1") > 20)) && return 0
        sleep 0.1
    done
    return 1
}

frame_of() {
    local left right top bottom
    IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/.*= *//p') || true
    xwininfo -id "$window" | awk -v l="${left:-0}" -v r="${right:-0}" -v t="${top:-0}" \
        -v b="${bottom:-0}" '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF}
        END {print x - l, y - t, w + l + r, h + t + b}'
    [[ -n "$bottom" ]]
}

frame_fits() {
    local frame x y w h
    frame=$(frame_of) || return 1
    read -r x y w h <<<"$frame"
    ((x >= 0 && y >= 0 && x + w <= $1 && y + h <= $2))
}

close_program() {
    "$1" "$window" || fail "could not ask the window to close"
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "the program still runs after its window was closed"
    local status=0
    wait "$app" || status=$?
    app=""
    ((status == 0)) || fail "the program ended with status $status"
}
