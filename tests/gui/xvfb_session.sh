# The common part of the tests of real windows, sourced by each: a private Xvfb, the program
# started and closed on it, and whatever is left stopped at the end.
# The sourcing script hands its arguments to take_arguments first; the program's log goes
# to $outdir/real_window_program.log.

# Skips the test (status 77) where one of these tools is missing.
skip_without() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# Fails the test where one of these tools is missing.
fail_without() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is not installed"; exit 1; }
    done
}

# The test's arguments, PROGRAM and OUTDIR, as `program` and `outdir`; a machine without a
# display server skips the test.
take_arguments() {
    if [ $# -ne 2 ]; then
        echo "usage: $0 PROGRAM OUTDIR" >&2
        exit 2
    fi
    program=$1
    outdir=$2
    skip_without Xvfb xdotool
    [ -x "$program" ] || { echo "FAIL: no program at $program"; exit 1; }
    mkdir -p "$outdir" || exit 1
}

tmp=$(mktemp -d) || exit 1
xvfb_pid=
program_pid=

# TERM first; whatever is still there after a few seconds gets KILL.
stop() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    # The watchdog's output goes nowhere, so that it never holds CTest's pipe open.
    (sleep 4 && kill -KILL "$pid") >/dev/null 2>&1 &
    local watchdog=$!
    wait "$pid" 2>/dev/null
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    return 0
}

# shellcheck disable=SC2317  # run by the trap
cleanup() {
    stop "$program_pid"
    stop "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "FAIL: $*"
    if [ -s "$outdir/real_window_program.log" ]; then
        echo "--- program output:"
        tail -n 30 "$outdir/real_window_program.log"
    fi
    exit 1
}

# Bash reaps its children as they end, so a finished program fails this at once.
alive() {
    kill -0 "$1" 2>/dev/null
}

# A display of our own. Without a number Xvfb takes the first free one itself, which no
# other test can take at the same moment, and writes it to the -displayfd once it takes
# connections. $1 is the screen's size, 1920x1080 unless given. Without -noreset the server
# starts over whenever its last client leaves, as the check below does just before the
# program connects.
start_xvfb() {
    local size=${1:-1920x1080} deadline=$((SECONDS + 10))
    : >"$tmp/display"
    Xvfb -screen 0 "${size}x24" -nolisten tcp -noreset -displayfd 3 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    while alive "$xvfb_pid" && [ "$SECONDS" -lt "$deadline" ]; do
        if [ -s "$tmp/display" ]; then
            DISPLAY=":$(tr -d '\n' <"$tmp/display")"
            export DISPLAY
            return 0
        fi
        sleep 0.1
    done
    stop "$xvfb_pid"
    xvfb_pid=
    return 1
}

# Starts the display and checks that it takes connections, or fails the test.
open_display() {
    start_xvfb "$@" || fail "no Xvfb would start within 10 s: $(tail -n 3 "$tmp/xvfb.log" 2>/dev/null)"
    timeout 5 xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb on $DISPLAY takes no connections"
    echo "Xvfb on $DISPLAY"
}

# The program makes its own runtime folder where the environment names none. Under the
# sanitizers, the leak of a system library is not the program's.
unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
readonly Suppressions="$(cd "$(dirname "$0")/.." && pwd)/lsan.supp"

# The first shown window whose name matches the extended regular expression $1, or nothing.
shown_window() {
    timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Waits until a window whose name matches $1 is shown, $2 seconds at most, and sets `shown`
# to it; the test fails otherwise, naming $3 as what should have shown it.
await_window() {
    local name=$1 seconds=$2 after=$3 deadline=$((SECONDS + $2))
    until shown=$(shown_window "$name") && [ -n "$shown" ]; do
        alive "$program_pid" || fail "the program ended after $after"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window \"$name\" $seconds s after $after"
        sleep 0.2
    done
}

# Types the name $2 over whatever the file dialog $1 (its window) proposes, and accepts it.
# The dialog's completer may still be listing the folder and take the first Return for
# itself; then Return goes again while the dialog is shown, 15 s at most.
enter_file_name() {
    local dialog=$1 deadline=$((SECONDS + 15))
    focus "$dialog"
    sleep 0.5
    timeout 5 xdotool key ctrl+a type --delay 20 "$2" || fail "typing the name failed"
    timeout 5 xdotool key Return || fail "Return failed"
    while sleep 3 && timeout 5 xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the file dialog is still shown 15 s after Return"
        timeout 5 xdotool key --window "$dialog" Return || fail "Return failed"
    done
}

# Gives window $1 the keyboard.
focus() {
    timeout 5 xdotool windowactivate --sync "$1" >/dev/null 2>&1 || timeout 5 xdotool windowfocus --sync "$1"
}

# Starts the program with the arguments given and waits until its window is shown, mapped;
# the sanitizer build needs a while to get there. Sets program_pid and window. The last
# session it keeps goes to $tmp/state/vivorazuv. The window is known by its title, which
# $main_title matches where a test sets it: a session being played changes it.
start_program() {
    LSAN_OPTIONS=suppressions="$Suppressions" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$tmp/state" \
        "$program" "$@" >>"$outdir/real_window_program.log" 2>&1 &
    program_pid=$!
    window=
    local deadline=$((SECONDS + 20))
    while [ -z "$window" ]; do
        alive "$program_pid" || fail "the program ($*) ended before its window was shown"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window named VivoRazuv was shown within 20 s ($*)"
        sleep 0.2
        window=$(shown_window "${main_title:-^VivoRazuv\$}")
    done
}

# Destroyed under the program, the window ends it as a normal close does: at once, status 0.
close_program() {
    timeout 5 xdotool windowclose "$window" || fail "windowclose failed"
    local deadline=$((SECONDS + 20)) status
    while alive "$program_pid"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program still runs 20 s after its window was destroyed"
        sleep 0.2
    done
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after its window was destroyed"
}

