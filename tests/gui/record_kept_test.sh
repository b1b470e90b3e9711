#!/usr/bin/env bash
# The record kept at closing, in a real window on a private Xvfb: a click, two seconds of
# frames, then the window closed as a user closes it; the record and the last session in
# the state folder both end with those frames and replay to as many. Started again, the
# window offers that session as the last one, opens it with Ctrl+Shift+O, and a SIGTERM
# ends it as a close does, with its frames written.
#
# usage: record_kept_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"

# Where the picture lies in the window, and where the test clicks in it (image pixels).
readonly ImageX=14 ImageY=11 ClickX=150 ClickY=120

open_display

readonly Record=$tmp/record.txt Kept=$tmp/state/vivorazuv/sitzung.txt Last=$tmp/state/vivorazuv/letzte-sitzung.txt
: >"$outdir/real_window_program.log"

# The frames that file $1 holds after its last line other than frames.
frames_at_end() {
    awk '!/^#/ { if ($1 == "frames") n += $2; else n = 0 } END { print n + 0 }' "$1"
}

# The lines of file $1 that are not comments.
body() {
    grep -v '^#' "$1"
}

# Checks file $1 ends with the click and frames after it; prints how many.
check_ends_with_frames() {
    local file=$1 what=$2 n
    [ -s "$file" ] || fail "$what: no file $file"
    body "$file" | grep -qx "click $ClickX $ClickY" || fail "$what: no click in $file: $(body "$file" | tail -n 3)"
    n=$(frames_at_end "$file")
    [ "$n" -gt 0 ] || fail "$what: $file ends without the frames after the click: $(body "$file" | tail -n 3)"
    echo "$n"
}

click_image() {
    timeout 5 xdotool mousemove --sync $((ImageX + ClickX)) $((ImageY + ClickY)) || fail "mousemove failed"
    sleep 0.2
    timeout 5 xdotool click 1 || fail "click failed"
}

# First window: recorded, clicked, closed two seconds later.
start_program --record "$Record"
sleep 1
click_image
# Until the click has reached both files, then the frames after it.
deadline=$((SECONDS + 10))
until body "$Record" 2>/dev/null | grep -qx "click $ClickX $ClickY" && body "$Kept" 2>/dev/null | grep -qx "click $ClickX $ClickY"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the click is not recorded 10 s after it"
    sleep 0.2
done
sleep 2
close_program
recorded=$(check_ends_with_frames "$Record" "closed") || exit 1
kept=$(check_ends_with_frames "$Kept" "closed") || exit 1
[ "$recorded" = "$kept" ] || fail "the record holds $recorded frames after the click, the last session $kept"
cmp -s <(body "$Record") <(body "$Kept") || fail "the record and the last session differ"
# Replayed, the record runs every frame the window ran.
{ cat "$Record"; echo dump; } >"$tmp/replay.txt"
ran=$("$program" --script "$tmp/replay.txt" 2>>"$outdir/real_window_program.log" | awk '$1 == "frame" { print $2 }')
total=$(awk '$1 == "frames" { n += $2 } END { print n + 0 }' "$Record")
[ -n "$ran" ] && [ "$ran" = "$total" ] || fail "the record replays to frame '$ran', not $total"
echo "closed: $recorded frames after the click in the record and the last session; replayed to frame $ran"
cp "$Kept" "$tmp/first.txt"

# Second window: the first one's session is the last one now, and Ctrl+Shift+O plays it.
start_program
cmp -s "$tmp/first.txt" "$Last" || fail "the first window's session is not the last one"
focus "$window"
timeout 5 xdotool key ctrl+shift+o || fail "Ctrl+Shift+O failed"
await_window '^VivoRazuv – Wiedergabe: letzte-sitzung.txt' 10 Ctrl+Shift+O
echo "Ctrl+Shift+O: the last session plays"
# Played, the window's title is its own again; the session it plays is recorded as it goes.
await_window '^VivoRazuv$' 60 "Ctrl+Shift+O, for the title once it has played,"
sleep 1
kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
replayed=$(check_ends_with_frames "$Kept" "SIGTERM") || exit 1
[ "$replayed" -gt "$recorded" ] ||
    fail "after SIGTERM the last session holds $replayed frames after the click, not more than the $recorded played"
echo "SIGTERM: status 0, $replayed frames after the click kept"

echo "PASS"
exit 0
