#!/usr/bin/env bash
# The lessons in the real window on a private Xvfb, as a teacher plays them. First a lesson
# of the test's own, which clears the caption, waits, says one line and waits again with no
# frame between: the two screenshots differ only where the caption is drawn, in the
# companion window, in a box as wide and as high as ImageMagick draws the same words in the
# same font at the caption's size. Then each lesson of examples/, opened from the command
# line: its companion window opens by itself, at every wait a new caption is on the screen
# and the playback holds (the title says "wartet" and stays, the picture stays) until Page
# Down, as a presenter's remote sends it, goes on. The session kept of each holds every
# frame of the lesson and none of its waits.
# Judged by screenshots, which stay in OUTDIR for a person to look at.
#
# usage: lesson_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"
fail_without import convert compare fc-match timeout

examples=$(cd "$(dirname "$0")/../../examples" && pwd) || exit 1
# The picture in the main window, in client pixels.
readonly ImageX=14 ImageY=11 ImageW=769 ImageH=450
# The caption's size in pixels, and its words in the test's own lesson.
readonly CaptionPixels=28 Words='Die Ringe bilden sich.'
readonly Kept=$tmp/state/vivorazuv/sitzung.txt
readonly Waiting=' – wartet, Esc: zum Ende$'
# The main window plays the lesson it was started with.
main_title='^VivoRazuv( – Wiedergabe: .*)?$'

open_display
: >"$outdir/real_window_program.log"

title() {
    timeout 5 xdotool getwindowname "$window" 2>/dev/null
}
# Waits until the title matches the extended regular expression $1, or fails naming $2.
await_title() {
    local pattern=$1 what=$2 deadline=$((SECONDS + 30))
    until title | grep -Eq "$pattern"; do
        alive "$program_pid" || fail "the program ended while waiting for $what"
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: the title is \"$(title)\" after 30 s"
        sleep 0.2
    done
}
shoot() {
    timeout 10 import -window root "$1" || fail "screenshot $1 failed"
}
# The part WxH+X+Y of picture $1 as picture $2.
crop() {
    convert "$1" -crop "$3" +repage "$2" || fail "cropping $1 failed"
}
# How many pixels pictures $1 and $2 differ in.
differing() {
    compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
# The window's place on the screen as X Y W H.
geometry_of() {
    timeout 5 xdotool getwindowgeometry --shell "$1" | sed -n 's/^[XYWIDTHEG]*=//p' | tr '\n' ' '
}
# The session kept of the program that has just ended, without its comments.
kept_session() {
    grep -v '^#' "$Kept" 2>/dev/null
}

# The lesson of the test's own: the caption alone changes between its two waits.
printf 'say\nwait\nsay %s\nwait\n' "$Words" >"$tmp/caption.txt"
start_program "$tmp/caption.txt"
await_window '^VivoRazuv – Beobachtung$' 20 "opening a lesson"
observe=$shown
await_title " 50 %$Waiting" "the first wait"
read -r OX OY OW OH < <(geometry_of "$observe")
echo "companion window at ($OX,$OY), ${OW}x$OH"
shoot "$outdir/lesson_empty.png"
timeout 5 xdotool key Next || fail "Page Down failed"
await_title " 100 %$Waiting" "the second wait, after Page Down"
# The window draws what the wait shows once more, whatever the title said first.
sleep 1
shoot "$outdir/lesson_caption.png"
close_program
box=$(convert "$outdir/lesson_empty.png" "$outdir/lesson_caption.png" -compose difference -composite \
    -colorspace gray -threshold 10% -format '%@' info:) || fail "comparing the two waits failed"
IFS='x+' read -r BW BH BX BY <<<"$box"
echo "the caption drawn in ${BW}x$BH at ($BX,$BY)"
[ "$BW" -gt 0 ] && [ "$BH" -gt 0 ] || fail "the caption changed nothing on the screen"
if [ "$BX" -lt "$OX" ] || [ "$BY" -lt "$OY" ] || [ $((BX + BW)) -gt $((OX + OW)) ] || [ $((BY + BH)) -gt $((OY + OH)) ]; then
    fail "the screen changed at ${BW}x$BH+$BX+$BY, not only in the companion window"
fi
font=$(fc-match -f '%{file}' sans-serif)
read -r RW RH < <(convert -font "$font" -pointsize "$CaptionPixels" label:"$Words" -trim -format '%w %h\n' info:) ||
    fail "ImageMagick could not draw the words in $font"
echo "ImageMagick draws \"$Words\" in $font at ${CaptionPixels} px as ${RW}x$RH"
# Two renderers place the glyphs a pixel apart here and there.
if [ $((BW * 100)) -lt $((RW * 92)) ] || [ $((BW * 100)) -gt $((RW * 108)) ] ||
    [ $((BH * 100)) -lt $((RH * 80)) ] || [ $((BH * 100)) -gt $((RH * 120)) ]; then
    fail "the caption takes ${BW}x$BH on the screen, not about ${RW}x$RH as its words at ${CaptionPixels} px"
fi
# Where each lesson's captions begin, two lines of them.
readonly CaptionBox="$((OX + OW - BX - 10))x$((2 * RH))+$BX+$BY"

# The frames and the actions of lesson $1 as the session keeps them: the frames between
# two actions in one line, nothing of what the lesson says, waits for or writes.
acted() {
    awk '$1 == "frames" { n += $2; next }
         /^[ \t]*(#|$)/ || $1 == "say" || $1 == "wait" || $1 == "png" || $1 == "dump" { next }
         { if (n) print "frames " n; n = 0; print }
         END { if (n) print "frames " n }' "$1"
}

for lesson in "$examples"/*.txt; do
    name=$(basename "$lesson" .txt)
    waits=$(grep -c '^wait$' "$lesson")
    [ "$waits" -gt 0 ] || fail "$name.txt never waits"
    rm -rf "$tmp/state"
    start_program "$lesson"
    await_window '^VivoRazuv – Beobachtung$' 20 "opening $name.txt"
    read -r WX WY _ _ < <(geometry_of "$window")
    picture="${ImageW}x$ImageH+$((WX + ImageX))+$((WY + ImageY))"
    : >"$tmp/caption-before.png"
    for ((i = 1; i <= waits; ++i)); do
        # The next wait is there once its caption is: each wait of a lesson has one of its own.
        deadline=$((SECONDS + 30))
        while :; do
            alive "$program_pid" || fail "$name.txt: the program ended before wait $i"
            [ "$SECONDS" -lt "$deadline" ] || fail "$name.txt: no new caption at wait $i after 30 s; the title is \"$(title)\""
            held=$(title)
            shot=$outdir/lesson_${name}_$i.png
            shoot "$shot"
            crop "$shot" "$tmp/caption.png" "$CaptionBox"
            if grep -Eq "$Waiting" <<<"$held" && [ "$(differing "$tmp/caption.png" "$tmp/caption-before.png")" != 0 ]; then
                break
            fi
            sleep 0.3
        done
        # The caption box holds text: more than a few of its pixels are dark.
        dark=$(convert "$tmp/caption.png" -colorspace gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
        [ "$dark" -gt 100 ] || fail "$name.txt: wait $i shows no caption where captions are drawn ($dark dark pixels)"
        cp "$tmp/caption.png" "$tmp/caption-before.png"
        crop "$shot" "$tmp/picture-held.png" "$picture"
        sleep 1
        [ "$(title)" = "$held" ] || fail "$name.txt: the title went from \"$held\" to \"$(title)\" while the lesson waited"
        shoot "$tmp/later.png"
        crop "$tmp/later.png" "$tmp/picture-later.png" "$picture"
        [ "$(differing "$tmp/picture-held.png" "$tmp/picture-later.png")" = 0 ] ||
            fail "$name.txt: the picture changed while the lesson waited at wait $i"
        echo "$name.txt: wait $i holds: $held"
        timeout 5 xdotool key Next || fail "Page Down failed"
    done
    await_title '^VivoRazuv$' "the end of $name.txt after its last wait"
    close_program
    # The frames after the lesson's end are the window's own, however many ran.
    mapfile -t want < <(acted "$lesson")
    mapfile -t got < <(kept_session | awk '$1 == "frames" { n += $2; next } { if (n) print "frames " n; n = 0; print }
                                           END { if (n) print "frames " n }')
    last=$((${#want[@]} - 1))
    [ "${got[*]:0:$last}" = "${want[*]:0:$last}" ] && [ "${got[$last]%% *}" = "${want[$last]%% *}" ] &&
        [ "${got[$last]#* }" -ge "${want[$last]#* }" ] ||
        fail "$name.txt: the session kept \"$(printf '%s|' "${got[@]}")\", not \"$(printf '%s|' "${want[@]}")\" with frames after its end"
    echo "$name.txt: the session holds every frame of it, none of its waits"
done

echo "PASS (screenshots in $outdir)"
exit 0
