#!/usr/bin/env bash
# The real window on a private Xvfb: it must come up where and how large it should, paint
# its rings on a black background, take a real mouse click as a new market, show all five
# digits of product A's yield at its maximum, open and close its companion window with a
# real F2 and open it from the picture's menu, record all of that as a session that a
# scripted run replays to the picture on the screen, save the same session with Ctrl+S and
# its file dialog, end as on a normal close when its window is destroyed under it, and come
# up as large as fits with --zoom 2.
# Judged by screenshots, which stay in OUTDIR for a person to look at.
#
# usage: real_window_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb or xdotool).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"
fail_without import convert od awk timeout

# Layout of the window, in client pixels.
readonly ClientW=784 ClientH=647
readonly ImageX=14 ImageY=11 ImageW=769 ImageH=450
# Markets: the first one the window starts with, and the one the test clicks in (image pixels).
readonly FirstX=400 FirstY=300
readonly ClickX=150 ClickY=120
# Background between the controls (client pixels), each checked against the screenshot.
readonly Background="3,300 400,471 600,520 120,546 246,600 783,646"
# Fewer pixels than a few cells of a colour means its rings are missing.
readonly MinClassPixels=300
# Product A's yield: its slider and its value label (client pixels), which reaches up to
# the slider; the label was 24 pixels wide, too narrow for five digits.
readonly YieldSliderX=138 YieldSliderY=568
readonly YieldLabelX=110 YieldLabelY=571 YieldLabelW=28 YieldLabelH=13 OldLabelW=24

open_display

readonly Record=$tmp/record.txt Saved=$tmp/saved.txt
: >"$outdir/real_window_program.log"
start_program --record "$Record"

geometry=$(timeout 5 xdotool getwindowgeometry --shell "$window") || fail "no geometry for window $window"
WX='' WY='' WW='' WH=''
while IFS='=' read -r key value; do
    case $key in
    X) WX=$value ;;
    Y) WY=$value ;;
    WIDTH) WW=$value ;;
    HEIGHT) WH=$value ;;
    esac
done <<<"$geometry"
echo "window $window at ($WX,$WY), ${WW}x$WH"
if [ "$WW" != "$ClientW" ] || [ "$WH" != "$ClientH" ]; then
    fail "window is ${WW}x$WH, not ${ClientW}x$ClientH"
fi
if [ "$WX" != 0 ] || [ "$WY" != 0 ]; then
    fail "window opened at ($WX,$WY), not at the top-left of the screen"
fi

# Takes a screenshot of the root window into $1 and judges the window's part of it.
# Mode "before": rings around the first market, no market at the click point yet.
# Mode "after": the same, and a market with rings of its own at the click point.
# Rings are told from the random start by the core: cells next to a market all grow
# bright yellow once the exchange has run, where at the start only a quarter are.
judge() {
    local shot=$1 mode=$2
    timeout 10 import -window root "$shot" 2>"$tmp/import.log" || {
        echo "screenshot failed: $(cat "$tmp/import.log")" >"$tmp/verdict"
        return 1
    }
    timeout 10 convert "$shot" -crop "${WW}x${WH}+${WX}+${WY}" +repage -depth 8 rgb:- |
        od -An -v -tu1 -w3 |
        awk -v W="$WW" -v IX="$ImageX" -v IY="$ImageY" -v IW="$ImageW" -v IH="$ImageH" \
            -v FX="$FirstX" -v FY="$FirstY" -v CX="$ClickX" -v CY="$ClickY" \
            -v BG="$Background" -v MIN="$MinClassPixels" -v MODE="$mode" \
            -v WANT_PIXELS="$((WW * WH))" '
        function dist(dx, dy) { if (dx < 0) dx = -dx; if (dy < 0) dy = -dy; return dx > dy ? dx : dy }
        BEGIN { n = split(BG, pts, " "); for (k = 1; k <= n; k++) bg[pts[k]] = 1 }
        {
            i = NR - 1; x = i % W; y = int(i / W); r = $1; g = $2; b = $3
            if ((x "," y) in bg) {
                seen++
                if (r > 8 || g > 8 || b > 8) notBlack = notBlack " (" x "," y ")=" r "," g "," b
            }
            ix = x - IX; iy = y - IY
            if (ix < 0 || ix >= IW || iy < 0 || iy >= IH) next
            red = r >= 200 && g <= 60 && b <= 60
            bright = r >= 200 && g >= 200 && b <= 60
            if (r >= 100 && g >= 100 && b <= 60) yellow++
            else if (r >= 200 && g >= 200 && b >= 200) white++
            else if (g >= 100 && r <= 60 && b <= 60) green++
            if (ix == FX && iy == FY) firstRed = red
            d = dist(ix - CX, iy - CY)
            if (red && d <= 2) clickRed = 1
            if (red && d <= 6) nearClickRed = 1
            # The pen of a market is plain green, unlike the cells, which carry a little red and blue.
            if (r <= 5 && b <= 5 && g >= 100 && g <= 160 && d <= 4) clickPen = 1
            # Core: past the disc, within a cell or so; black grid lines do not count.
            if (r <= 8 && g <= 8 && b <= 8) next
            if (d >= 5 && d <= 12) { clickCore++; clickBright += bright }
            d = dist(ix - FX, iy - FY)
            if (d >= 5 && d <= 12) { firstCore++; firstBright += bright }
        }
        END {
            bad = ""
            if (NR != WANT_PIXELS) bad = bad "; screenshot has " NR " pixels, not " WANT_PIXELS
            if (seen != n) bad = bad "; only " seen " of " n " background points inside the window"
            if (notBlack != "") bad = bad "; background not black at" notBlack
            if (yellow < MIN) bad = bad "; too little yellow (" yellow " px)"
            if (white < MIN) bad = bad "; too little white (" white " px)"
            if (green < MIN) bad = bad "; too little green (" green " px)"
            if (!firstRed) bad = bad "; no red market at image (" FX "," FY ")"
            if (firstBright < 0.9 * firstCore)
                bad = bad "; no rings around the first market (" firstBright " of " firstCore " core px bright yellow)"
            if (MODE == "before" && nearClickRed) bad = bad "; red near image (" CX "," CY ") before the click"
            if (MODE == "after") {
                if (!clickRed) bad = bad "; no red market within 2 px of the click at image (" CX "," CY ")"
                if (!clickPen) bad = bad "; no green market outline within 4 px of the click"
                if (clickBright < 0.9 * clickCore)
                    bad = bad "; no rings around the new market (" clickBright " of " clickCore " core px bright yellow)"
            }
            printf "yellow %d, white %d, green %d px; bright yellow core %d/%d first, %d/%d click", \
                yellow, white, green, firstBright, firstCore, clickBright, clickCore
            if (bad != "") { print bad; exit 1 }
            print ""
        }' >"$tmp/verdict"
}

# Judged again and again until it holds or time runs out: the rings take a few frames.
await() {
    local shot=$1 mode=$2 seconds=$3
    local deadline=$((SECONDS + seconds))
    while :; do
        alive "$program_pid" || fail "the program ended while running"
        if judge "$shot" "$mode"; then
            echo "$mode click: $(cat "$tmp/verdict")"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "$mode click, after ${seconds} s: $(cat "$tmp/verdict") (see $shot)"
        sleep 0.3
    done
}

await "$outdir/real_window_before.png" before 15

screenX=$((WX + ImageX + ClickX))
screenY=$((WY + ImageY + ClickY))
echo "click at image ($ClickX,$ClickY) = screen ($screenX,$screenY)"
# The program takes the click's position from the last move it saw, so the move goes first.
timeout 5 xdotool mousemove --sync "$screenX" "$screenY" || fail "mousemove failed"
sleep 0.2
timeout 5 xdotool click 1 || fail "click failed"

await "$outdir/real_window.png" after 15

alive "$program_pid" || fail "the program ended after the click"

# What the yield's value label of screenshot $1 shows, as "COUNTERS RIGHT": the glyphs
# with a closed counter (the hole of a 0; white text on the black background), counted
# along a middle row as dark runs closed by ink left, right, above and below; and the
# column right of the rightmost ink, from the label's left.
label_ink() {
    local shot=$1
    timeout 10 import -window root "$shot" 2>"$tmp/import.log" || return 1
    timeout 10 convert "$shot" -crop "${YieldLabelW}x${YieldLabelH}+$((WX + YieldLabelX))+$((WY + YieldLabelY))" \
        +repage -depth 8 rgb:- |
        od -An -v -tu1 -w3 |
        awk -v W="$YieldLabelW" '
        { i = NR - 1; x = i % W; y = int(i / W); m = $1; if ($2 < m) m = $2; if ($3 < m) m = $3; v[y, x] = m; H = y + 1 }
        function bright(y, x) { return v[y, x] >= 100 }
        function dark(y, x) { return v[y, x] < 60 }
        function ink(x, a, b,   y) { for (y = a; y <= b; y++) if (bright(y, x)) return 1; return 0 }
        END {
            mid = int(H / 2) - 1; best = 0
            for (r = mid - 1; r <= mid; r++) {
                counters = 0
                for (x = 1; x < W; x++) {
                    if (!dark(r, x) || !bright(r, x - 1)) continue
                    closed = 1
                    for (e = x; e < W && dark(r, e); e++)
                        if (!ink(e, 0, r - 1) || !ink(e, r + 1, H - 1)) closed = 0
                    if (e < W && bright(r, e) && closed) counters++
                    x = e
                }
                if (counters > best) best = counters
            }
            right = 0
            for (x = 0; x < W; x++) if (ink(x, 0, H - 1)) right = x + 1
            print best, right
        }'
}

# 2500 at the start: two zeros, the ink within the old width. This shows the check sees
# the label's digits where they are.
read -r counters right < <(label_ink "$outdir/real_window_yield_start.png") || fail "screenshot failed: $(cat "$tmp/import.log")"
[ "$counters" = 2 ] && [ "$right" -le "$OldLabelW" ] ||
    fail "the yield label at 2500 shows $counters closed counters, ink up to column $right"
echo "yield label at 2500: $counters closed counters, ink up to column $right"

# The user's way to the maximum: a click on the slider gives it the focus, End moves it
# there. At 10000 the label must show four zeros, the last one's ink reaching past where
# the old label cut it off, and none beyond the label. That shows four whole zeros after
# a glyph, not that the glyph is a 1.
timeout 5 xdotool mousemove --sync $((WX + YieldSliderX + 60)) $((WY + YieldSliderY + 7)) || fail "mousemove failed"
timeout 5 xdotool click 1 || fail "click on the yield slider failed"
sleep 0.2
timeout 5 xdotool key End || fail "End key failed"
deadline=$((SECONDS + 10))
while :; do
    alive "$program_pid" || fail "the program ended while the yield was set"
    read -r counters right < <(label_ink "$outdir/real_window_yield.png") || fail "screenshot failed"
    [ "$counters" = 4 ] && [ "$right" -gt "$OldLabelW" ] && [ "$right" -le "$YieldLabelW" ] && break
    [ "$SECONDS" -lt "$deadline" ] ||
        fail "the yield label at 10000 shows $counters closed counters, ink up to column $right (see $outdir/real_window_yield.png)"
    sleep 0.3
done
echo "yield label at 10000: $counters closed counters, ink up to column $right"

# The companion window: F2 on the main window opens it, F2 on it closes it, and the item
# of the menu that the right button opens on the picture opens it again.
readonly ObserveName='^VivoRazuv – Beobachtung$'
observe_shown() {
    shown_window "$ObserveName"
}
await_observe() {
    local want=$1 what=$2 deadline=$((SECONDS + 10))
    while :; do
        alive "$program_pid" || fail "the program ended after $what"
        observe=$(observe_shown)
        if [ "$want" = shown ] && [ -n "$observe" ]; then return 0; fi
        if [ "$want" = hidden ] && [ -z "$observe" ]; then return 0; fi
        [ "$SECONDS" -lt "$deadline" ] || fail "the companion window is not $want 10 s after $what"
        sleep 0.2
    done
}
[ -z "$(observe_shown)" ] || fail "the companion window is shown before anyone asked for it"
timeout 5 xdotool mousemove --sync $((WX + ImageX + 300)) $((WY + ImageY + 200)) || fail "mousemove failed"
focus "$window"
timeout 5 xdotool key F2 || fail "F2 failed"
await_observe shown "F2 on the main window"
echo "F2 on the main window: companion window $observe shown"
focus "$observe"
timeout 5 xdotool key F2 || fail "F2 failed"
await_observe hidden "F2 on the companion window"
echo "F2 on the companion window: closed"
# Elsewhere than before: a move with --sync waits for the pointer to arrive somewhere new.
timeout 5 xdotool mousemove --sync $((WX + ImageX + 320)) $((WY + ImageY + 220)) || fail "mousemove failed"
timeout 5 xdotool click 3 || fail "right click failed"
sleep 0.5
timeout 5 xdotool key Down Return || fail "choosing from the menu failed"
await_observe shown "the picture's menu"
echo "the picture's menu: companion window $observe shown"
sleep 1.5
timeout 10 import -window root "$outdir/real_window_observe.png" || fail "screenshot failed"
echo "both windows: $outdir/real_window_observe.png"

# The session so far, and a little more: Attract/Repel with the right button, Pause, a
# market added while paused. Paused, the picture stands still for the screenshot.
readonly RepelX=678 RepelY=536 PauseX=539 PauseY=528
timeout 5 xdotool mousemove --sync $((WX + RepelX)) $((WY + RepelY)) click 3 || fail "right click on Attract/Repel failed"
timeout 5 xdotool mousemove --sync $((WX + PauseX)) $((WY + PauseY)) click 1 || fail "click on Pause failed"
timeout 5 xdotool mousemove --sync $((WX + ImageX + 600)) $((WY + ImageY + 80)) click 1 || fail "click while paused failed"
sleep 1
timeout 10 import -window root "$outdir/real_window_session.png" || fail "screenshot failed"
timeout 10 convert "$outdir/real_window_session.png" -crop "${ImageW}x${ImageH}+$((WX + ImageX))+$((WY + ImageY))" \
    +repage -depth 8 rgb:"$tmp/shown.rgb" || fail "cropping the picture failed"

# Ctrl+S and its file dialog, as a user saves: the name typed over the proposed one.
focus "$window"
timeout 5 xdotool key ctrl+s || fail "Ctrl+S failed"
await_window '^Sitzung speichern$' 15 Ctrl+S
enter_file_name "$shown" "$Saved"
deadline=$((SECONDS + 15))
until [ -s "$Saved" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no session saved as $Saved 15 s after Return"
    sleep 0.2
done
echo "session recorded ($(wc -l <"$Record") lines) and saved ($(wc -l <"$Saved") lines)"

close_program
if grep -q XDG_RUNTIME_DIR "$outdir/real_window_program.log"; then
    fail "the program complained about its runtime folder"
fi
echo "window destroyed: the program ended with status 0"

# Both files replayed: the recorded one gives the picture that was on the screen, the saved
# one the same world.
replay() {
    { cat "$1"; printf '%s\n' "png $2" dump; } >"$tmp/replay.txt"
    "$program" --script "$tmp/replay.txt" 2>>"$outdir/real_window_program.log"
}
replay "$Record" "$tmp/recorded.png" >"$tmp/recorded.dump" || fail "the recorded session does not replay"
replay "$Saved" "$tmp/saved.png" >"$tmp/saved.dump" || fail "the saved session does not replay"
timeout 10 convert "$tmp/recorded.png" -depth 8 rgb:"$tmp/replayed.rgb" || fail "reading the replayed picture failed"
cmp -s "$tmp/shown.rgb" "$tmp/replayed.rgb" ||
    fail "the replayed picture differs from the one on the screen (see $outdir/real_window_session.png)"
cmp -s "$tmp/recorded.dump" "$tmp/saved.dump" || fail "the saved session replays to another world than the recorded one"
grep -q '^paused 1$' "$tmp/recorded.dump" || fail "the replayed session is not paused"
echo "replayed: the picture on the screen, the same dump from both files"

# For a projector: --zoom 2 draws the whole window larger; twice as large would not fit on
# this screen, so it is drawn as large as fits, and the program says how large.
: >"$outdir/real_window_program.log"
start_program --zoom 2
factor=$(sed -n 's/^vivorazuv: --zoom 2 does not fit .*; the window is drawn \([0-9.]*\) times larger$/\1/p' \
    "$outdir/real_window_program.log")
[ -n "$factor" ] || fail "no line says how much larger the window at --zoom 2 is drawn"
size=$(timeout 5 xdotool getwindowgeometry --shell "$window" | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }')
awk -v size="$size" -v f="$factor" -v w="$ClientW" -v h="$ClientH" 'BEGIN {
    split(size, s, "x"); dw = s[1] - f * w; dh = s[2] - f * h
    exit !(f > 1 && f < 2 && dw > -1 && dw < 1 && dh > -1 && dh < 1 && s[2] <= 1080) }' ||
    fail "the window at --zoom 2, drawn $factor times larger, is $size"
close_program
echo "--zoom 2: drawn $factor times larger, the window is $size"

echo "PASS (screenshots in $outdir)"
exit 0
