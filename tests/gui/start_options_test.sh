#!/usr/bin/env bash
# The window started by --paused and --pace, real on a private Xvfb: paused, it runs no
# frame and its record holds the pause; at a pace of 5 it runs no more than 5 frames a
# second; with a session, --paused holds it at its start and --pace plays it at that pace
# once "Pause" lets it go.
#
# usage: start_options_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"

# The middle of "Pause" in the window's client area.
readonly PauseX=539 PauseY=528

open_display
: >"$outdir/real_window_program.log"

# The lines of file $1 that are not comments.
body() {
    grep -v '^#' "$1"
}

# The frames file $1 holds.
frames_in() {
    awk '$1 == "frames" { n += $2 } END { print n + 0 }' "$1"
}

now() {
    date +%s.%N
}

# Paused from the start: two seconds without a frame, and the record holds the pause alone.
start_program --paused --record "$tmp/paused.txt"
sleep 2
close_program
[ "$(body "$tmp/paused.txt")" = "press ButtonPause" ] ||
    fail "--paused: the record holds '$(body "$tmp/paused.txt" | head -n 5)', not the pause alone"
{ cat "$tmp/paused.txt"; echo dump; } >"$tmp/replay.txt"
dump=$("$program" --script "$tmp/replay.txt" 2>>"$outdir/real_window_program.log")
grep -qx "frame 0" <<<"$dump" && grep -qx "paused 1" <<<"$dump" || fail "--paused: the record does not replay to a paused frame 0"
echo "--paused: no frame, the record holds the pause"

# At 5 frames a second: some frames, never more than the pace allows in the time it ran.
started=$(now)
start_program --pace 5 --record "$tmp/paced.txt"
sleep 3
close_program
ran=$(frames_in "$tmp/paced.txt")
allowed=$(awk -v from="$started" -v to="$(now)" 'BEGIN { printf "%d", (to - from) * 5 + 1 }')
[ "$ran" -gt 0 ] && [ "$ran" -le "$allowed" ] || fail "--pace 5: $ran frames, where 1 to $allowed fit the time it ran"
echo "--pace 5: $ran frames in a time that allows $allowed"

# A session of 10 frames, held at its start, then played at 2 frames a second.
printf 'click 300 200\nframes 10\n' >"$tmp/lesson.txt"
# Started as start_program starts it, but the window's title is the playback's.
LSAN_OPTIONS=suppressions="$Suppressions" QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$tmp/state" \
    "$program" --paused --pace 2 "$tmp/lesson.txt" >>"$outdir/real_window_program.log" 2>&1 &
program_pid=$!
await_window '^VivoRazuv – Wiedergabe: lesson.txt – 0 % – angehalten' 20 "--paused with a session"
window=$shown
sleep 1
shown_window '^VivoRazuv – Wiedergabe: lesson.txt – 0 % – angehalten' >/dev/null || fail "the held session went on by itself"
geometry=$(timeout 5 xdotool getwindowgeometry --shell "$window") || fail "no geometry for window $window"
WX=$(sed -n 's/^X=//p' <<<"$geometry")
WY=$(sed -n 's/^Y=//p' <<<"$geometry")
timeout 5 xdotool mousemove --sync $((WX + PauseX)) $((WY + PauseY)) click 1 || fail "clicking Pause failed"
let_go=$(now)
await_window '^VivoRazuv$' 30 "Pause, for the session to play to its end"
took=$(awk -v from="$let_go" -v to="$(now)" 'BEGIN { printf "%.1f", to - from }')
awk -v took="$took" 'BEGIN { exit !(took >= 4) }' || fail "10 frames at 2 a second played in $took s"
close_program
echo "--paused --pace 2 with a session: held at its start, then 10 frames in $took s"

echo "PASS"
exit 0
