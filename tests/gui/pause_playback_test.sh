#!/usr/bin/env bash
# A lesson paused as a teacher pauses it, in the real window on a private Xvfb: opened with
# Ctrl+O and its file dialog at 5 frames a second (set on the companion window's slider by
# keys), "Pause" clicked after a few seconds holds the playback where it stands, the second
# click goes on from there and Esc plays the rest. The title tells each state; the session
# recorded meanwhile holds every frame of the lesson and both pauses, and plays to the same
# world as the lesson itself. A session without end, played to its end with Esc, leaves
# the window to close as ever.
#
# usage: pause_playback_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"
fail_without import timeout

examples=$(cd "$(dirname "$0")/../../examples" && pwd) || exit 1
readonly Lesson=$examples/one-market.txt
# The lesson's frames before its views, and the lesson cut after its last view is set.
readonly LessonFrames=300 LastView='check CB_Lagerente 1'
# "Pause", in client pixels.
readonly PauseX=539 PauseY=528
readonly Playing='^VivoRazuv – Wiedergabe: one-market\.txt .* – [0-9]+ % – '

open_display

readonly Record=$tmp/record.txt
: >"$outdir/real_window_program.log"
start_program --record "$Record"

title() {
    timeout 5 xdotool getwindowname "$window" 2>/dev/null
}
# Waits until the title matches the extended regular expression $1, or fails naming $2.
await_title() {
    local pattern=$1 what=$2 deadline=$((SECONDS + 15))
    until title | grep -Eq "$pattern"; do
        alive "$program_pid" || fail "the program ended while waiting for $what"
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: the title is \"$(title)\" after 15 s"
        sleep 0.2
    done
}
# The commands of the record, or of the copy $1 of it, its comments left out.
recorded() {
    grep -v '^#' "${1:-$Record}"
}

geometry=$(timeout 5 xdotool getwindowgeometry --shell "$window") || fail "no geometry for window $window"
WX=$(sed -n 's/^X=//p' <<<"$geometry")
WY=$(sed -n 's/^Y=//p' <<<"$geometry")

# The pace: the companion window's slider takes the focus first; Home is 1 frame a second,
# each Right the next pace, the third one 5.
focus "$window"
timeout 5 xdotool key F2 || fail "F2 failed"
await_window '^VivoRazuv – Beobachtung$' 10 F2
observe=$shown
focus "$observe"
timeout 5 xdotool key Home Right Right Right || fail "setting the pace failed"

# Ctrl+O and its file dialog, the name typed over whatever it proposes.
open_session() {
    focus "$window"
    timeout 5 xdotool key ctrl+o || fail "Ctrl+O failed"
    await_window '^Sitzung öffnen$' 15 Ctrl+O
    enter_file_name "$shown" "$1"
}

open_session "$Lesson"
await_title "$Playing"'Esc: zum Ende$' "the lesson opened"
echo "playing: $(title)"

sleep 3
timeout 5 xdotool mousemove --sync $((WX + PauseX)) $((WY + PauseY)) click 1 || fail "click on Pause failed"
# However long a loaded machine takes to deliver the click, the playback then holds.
await_title "$Playing"'angehalten, Esc: zum Ende$' "Pause"
sleep 3
title | grep -Eq "$Playing"'angehalten, Esc: zum Ende$' || fail "3 s later the title is \"$(title)\""
timeout 10 import -window root "$outdir/pause_playback_held.png" || fail "screenshot failed"
echo "held: $(title)"
read -r word before < <(recorded | tail -n 2 | head -n 1)
if [ "$word" != frames ] || [ "$(recorded | tail -n 1)" != "press ButtonPause" ]; then
    fail "the record does not end with the frames before the pause and the pause: $(recorded | tail -n 3 | tr '\n' '|')"
fi
# At 5 a second for some 3 s, and not many more for the dialog: the pace held. A loaded
# machine may run fewer, never more.
if [ "$before" -lt 1 ] || [ "$before" -gt 40 ]; then
    fail "$before frames ran before the pause, not about 15"
fi

# The pointer is still over it.
timeout 5 xdotool click 1 || fail "the second click on Pause failed"
await_title "$Playing"'Esc: zum Ende$' "the second Pause"
echo "going on: $(title)"

focus "$window"
timeout 5 xdotool key Escape || fail "Esc failed"
await_title '^VivoRazuv$' "the rest played after Esc"
echo "played to the end"
# Its note of the outputs left out goes as a note goes; it bears the dialog's name.
await_window '^Sitzung öffnen$' 10 "the end, for the note of the outputs left out,"
focus "$shown"
timeout 5 xdotool key Return || fail "Return on the note failed"
deadline=$((SECONDS + 10))
while [ -n "$(shown_window '^Sitzung öffnen$')" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the note is still shown 10 s after Return"
    sleep 0.2
done

# The next session opened starts the record afresh.
readonly Played=$tmp/played.txt
cp "$Record" "$Played" || fail "copying the record failed"

# A session without end: Esc twice plays it as fast as frames run, and the window still
# closes at once.
readonly Endless=$tmp/endless.txt
printf 'frames 2147483647\n' >"$Endless"
open_session "$Endless"
await_title '^VivoRazuv – Wiedergabe: endless\.txt – [0-9]+ % – Esc: zum Ende$' "the endless session opened"
focus "$window"
timeout 5 xdotool key Escape Escape || fail "Esc failed"
await_title '^VivoRazuv – Wiedergabe: endless\.txt – [0-9]+ % – läuft zum Ende$' "Esc twice on the endless session"
sleep 1
echo "endless: $(title)"
close_program

# Every frame of the lesson ran, the pauses between them with none in between.
mapfile -t lines < <(recorded "$Played")
want=("frames $before" "press ButtonPause" "press ButtonPause" "frames $((LessonFrames - before))" "check CB_Distanz 1"
    "frames 1" "check CB_Distanz 0" "$LastView")
[ "${lines[*]:0:${#want[@]}}" = "${want[*]}" ] ||
    fail "the record holds \"$(printf '%s|' "${lines[@]}")\", not \"$(printf '%s|' "${want[@]}")\""

# Up to the lesson's last view and one frame of it, the record and the lesson make the same world.
dump_of() {
    { sed -n "/^$LastView\$/q;/^png /!p" "$1"; printf '%s\n' "$LastView" "frames 1" dump; } >"$tmp/cut.txt"
    "$program" --script "$tmp/cut.txt" 2>>"$outdir/real_window_program.log"
}
dump_of "$Lesson" >"$tmp/lesson.dump" || fail "the lesson does not play as a script"
dump_of "$Played" >"$tmp/record.dump" || fail "the record does not play as a script"
cmp -s "$tmp/lesson.dump" "$tmp/record.dump" || fail "the record plays to another world than the lesson"
grep -q "^frame $((LessonFrames + 2))\$" "$tmp/record.dump" || fail "the record's world is not at frame $((LessonFrames + 2))"
echo "recorded: every frame of the lesson and both pauses; the same world as the lesson"

echo "PASS (screenshot in $outdir)"
exit 0
