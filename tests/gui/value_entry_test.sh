#!/usr/bin/env bash
# A slider's value typed in the real window: a real double-click on a value label opens a
# field over it, typing and Return set the slider as the user's change does, Esc leaves
# it. Judged by the session that --record writes as it goes, replayed by a scripted run,
# and by screenshots of the label, which stay in OUTDIR for a person to look at.
#
# usage: value_entry_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool). OUTDIR is its own, as the program's log
# goes to a name that every real-window test shares.

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"
fail_without import convert od awk timeout

# Value labels in client pixels, each 13 high: product A's transport cost (the fourth row
# of its box) and yellow's share.
readonly TransportX=110 TransportY=625 TransportW=28
readonly YellowX=353 YellowY=493 YellowW=24
readonly LabelH=13

open_display

readonly Record=$tmp/record.txt
: >"$outdir/real_window_program.log"
start_program --record "$Record"
read -r WX WY < <(timeout 5 xdotool getwindowgeometry --shell "$window" |
    awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }')
echo "window $window at ($WX,$WY)"

# How many pixels of the label at client ($1,$2), $3 wide, are lit: the field's white and
# the blue of its selection, or the white digits on the black background. Screenshot into $4.
lit_pixels() {
    local x=$1 y=$2 w=$3 shot=$4
    timeout 10 import -window root "$shot" 2>"$tmp/import.log" || return 1
    timeout 10 convert "$shot" -crop "${w}x${LabelH}+$((WX + x))+$((WY + y))" +repage -depth 8 rgb:- |
        od -An -v -tu1 -w3 | awk '$1 >= 100 || $2 >= 100 || $3 >= 100 { n++ } END { print n + 0 }'
}

# A real double-click in the middle of the label at client ($1,$2), $3 wide; waits until
# the field covers most of it. $4 names the shot.
open_field() {
    local x=$1 y=$2 w=$3 name=$4 lit deadline=$((SECONDS + 10))
    # From somewhere else first: a move with --sync waits for the pointer to arrive somewhere new.
    timeout 5 xdotool mousemove $((WX + 3)) $((WY + 600)) || fail "mousemove failed"
    timeout 5 xdotool mousemove --sync $((WX + x + w / 2)) $((WY + y + LabelH / 2)) || fail "mousemove failed"
    sleep 0.2
    timeout 5 xdotool click --repeat 2 --delay 60 1 || fail "double-click failed"
    while :; do
        alive "$program_pid" || fail "the program ended after the double-click on $name"
        lit=$(lit_pixels "$x" "$y" "$w" "$outdir/value_entry_$name.png") || fail "screenshot failed"
        [ "$lit" -ge $((w * LabelH * 3 / 4)) ] && break
        [ "$SECONDS" -lt "$deadline" ] ||
            fail "no field over $name 10 s after the double-click: $lit lit pixels (see $outdir/value_entry_$name.png)"
        sleep 0.2
    done
    echo "double-click on $name: a field over it, $lit of $((w * LabelH)) pixels lit"
}

# Waits until the label is black with digits again: the field is gone.
await_closed() {
    local x=$1 y=$2 w=$3 name=$4 lit deadline=$((SECONDS + 10))
    while :; do
        lit=$(lit_pixels "$x" "$y" "$w" "$outdir/value_entry_${name}_closed.png") || fail "screenshot failed"
        [ "$lit" -lt $((w * LabelH / 3)) ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "the field over $name is still there 10 s after $5"
        sleep 0.2
    done
}

await_line() {
    local line=$1 deadline=$((SECONDS + 10))
    until grep -qx "$line" "$Record" 2>/dev/null; do
        alive "$program_pid" || fail "the program ended before it recorded '$line'"
        [ "$SECONDS" -lt "$deadline" ] || fail "no '$line' recorded 10 s after Return: $(grep '^slider' "$Record")"
        sleep 0.2
    done
}

# Transport cost 5 → 82, which dragging on the slider cannot hit.
open_field "$TransportX" "$TransportY" "$TransportW" transport
timeout 5 xdotool type --delay 50 82 || fail "typing failed"
timeout 5 xdotool key Return || fail "Return failed"
await_line "slider SB_TranspKost 82"
await_closed "$TransportX" "$TransportY" "$TransportW" transport Return
echo "typed 82, Return: recorded"

# Esc leaves yellow's share as it is; a typed 80 then is balanced as a dragged one.
open_field "$YellowX" "$YellowY" "$YellowW" yellow
timeout 5 xdotool type --delay 50 90 || fail "typing failed"
timeout 5 xdotool key Escape || fail "Escape failed"
await_closed "$YellowX" "$YellowY" "$YellowW" yellow Esc
open_field "$YellowX" "$YellowY" "$YellowW" yellow
timeout 5 xdotool type --delay 50 80 || fail "typing failed"
timeout 5 xdotool key Return || fail "Return failed"
await_line "slider SB_AnzGelb 80"
await_closed "$YellowX" "$YellowY" "$YellowW" yellow Return
echo "typed 90, Esc; typed 80, Return: recorded"

close_program
sliders=$(grep '^slider' "$Record")
[ "$sliders" = $'slider SB_TranspKost 82\nslider SB_AnzGelb 80' ] ||
    fail "the session's slider lines are not the two typed values but: $sliders"

# Replayed, the session has the typed transport cost and the shares balanced from 80:
# 80 + 25 + 25 is 30 over, so green and white are pulled down, each pull rebuilding and
# balancing again, to 70, 6 and 0.
{ cat "$Record"; echo dump; } >"$tmp/replay.txt"
"$program" --script "$tmp/replay.txt" >"$tmp/replay.dump" 2>>"$outdir/real_window_program.log" ||
    fail "the recorded session does not replay"
for want in SB_TranspKost=82 SB_AnzGelb=70 SB_AnzGruen=6 SB_AnzWeiss=0; do
    grep -q "^sliders .* $want\( \|$\)" "$tmp/replay.dump" ||
        fail "replayed, the sliders are not $want: $(grep '^sliders' "$tmp/replay.dump")"
done
echo "replayed: SB_TranspKost 82, shares 70, 6, 0"

echo "PASS (screenshots in $outdir)"
exit 0
