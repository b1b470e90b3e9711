#!/usr/bin/env bash
# Windows that fit the screen, under a window manager: at 1366x768 and at 1920x1080, with
# no zoom, --zoom 1.5 and --zoom 2, the main window and the companion window open wholly
# within the screen, the companion beside the main window where there is room; a zoom too
# large for the screen is lowered, with one line on standard error that says so.
# Screenshots stay in OUTDIR for a person to look at.
#
# usage: screen_fit_test.sh PROGRAM OUTDIR
# Exit 0 pass, 1 fail, 77 skip (no Xvfb, xdotool or openbox).

set -u

# shellcheck source=xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
take_arguments "$@"
skip_without openbox
fail_without xwininfo xprop import timeout

# The main window's client area at no zoom, and the companion's as it wants to be.
readonly ClientW=784 ClientH=647 ObserveW=1000 ObserveH=720
readonly ObserveName='^VivoRazuv – Beobachtung$'

wm_pid=
# shellcheck disable=SC2317  # run by the trap
stop_all() {
    stop "$program_pid"
    program_pid=
    stop "$wm_pid"
    cleanup
}
trap stop_all EXIT

# A screen of $1 with openbox on it, the one before stopped.
open_screen() {
    stop "$wm_pid"
    stop "$xvfb_pid"
    wm_pid= xvfb_pid=
    open_display "$1"
    openbox >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + 10))
    until timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        alive "$wm_pid" || fail "openbox ended: $(tail -n 3 "$tmp/openbox.log")"
        [ "$SECONDS" -lt "$deadline" ] || fail "openbox did not take the screen within 10 s"
        sleep 0.2
    done
}

# The frame of window $1 as "left top width height", once the window manager framed it.
frame_of() {
    local id=$1 deadline=$((SECONDS + 10)) extents
    until extents=$(timeout 5 xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p') &&
        [ -n "$extents" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "window $id has no frame 10 s after it was shown"
        sleep 0.2
    done
    # Openbox moves a window to its place after framing it; a moment lets it arrive.
    sleep 0.5
    timeout 5 xwininfo -id "$id" | awk -v e="$extents" '
        BEGIN { split(e, m, ", ") }
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { print x - m[1], y - m[3], w + m[1] + m[2], h + m[3] + m[4], w, h }'
}

# Fails unless the frame "left top width height" lies wholly on a screen of $2 ("WxH").
within() {
    local what=$1 screen=$2 l t w h
    read -r l t w h _ _ <<<"$3"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ $((l + w)) -le "${screen%x*}" ] && [ $((t + h)) -le "${screen#*x}" ] ||
        fail "$what at ($l,$t) ${w}x$h reaches beyond the ${screen} screen"
}

# One run: the program with zoom $2 (none for "") on the screen $1, its windows judged.
check() {
    local screen=$1 zoom=$2 main observe lines factor want
    : >"$outdir/real_window_program.log"
    if [ -n "$zoom" ]; then start_program --zoom "$zoom"; else start_program; fi
    main=$(frame_of "$window")
    within "the main window at zoom ${zoom:-1}" "$screen" "$main"

    # Lowered, the factor is one line's; otherwise no line at all.
    lines=$(grep -c . "$outdir/real_window_program.log")
    factor=$(sed -n "s/^vivorazuv: --zoom $zoom does not fit the screen's ${screen} pixels; the window is drawn \([0-9.]*\) times larger$/\1/p" \
        "$outdir/real_window_program.log")
    if [ -n "$factor" ]; then
        [ "$lines" = 1 ] || fail "zoom $zoom on $screen: $lines lines on standard error, not one"
        awk -v f="$factor" -v z="$zoom" 'BEGIN { exit !(f >= 1 && f < z) }' ||
            fail "zoom $zoom on $screen lowered to $factor"
    else
        [ "$lines" = 0 ] || fail "zoom ${zoom:-1} on $screen: the program said $(head -n 1 "$outdir/real_window_program.log")"
        factor=${zoom:-1}
    fi
    # The client area as large as the factor makes it, to the pixel Qt rounds to.
    read -r _ _ _ _ cw ch <<<"$main"
    awk -v f="$factor" -v cw="$cw" -v ch="$ch" -v w="$ClientW" -v h="$ClientH" 'BEGIN {
        dw = cw - f * w; dh = ch - f * h; exit !(dw > -1 && dw < 1 && dh > -1 && dh < 1) }' ||
        fail "zoom ${zoom:-1} on $screen, drawn $factor times larger: the window is ${cw}x$ch"

    focus "$window"
    timeout 5 xdotool key F2 || fail "F2 failed"
    await_window "$ObserveName" 10 F2
    observe=$(frame_of "$shown")
    within "the companion window at zoom $factor" "$screen" "$observe"
    local ml mt mw ol ot ow ow_client
    read -r ml mt mw _ _ _ <<<"$main"
    read -r ol ot ow _ ow_client _ <<<"$observe"
    # Beside the main window where the room there takes the companion as it wants to be.
    if awk -v f="$factor" -v room=$((${screen%x*} - ml - mw)) -v w="$ObserveW" 'BEGIN { exit !(room >= f * w + 10) }'; then
        [ "$ol" -ge $((ml + mw)) ] || fail "zoom $factor on $screen: the companion at x $ol covers the main window, which ends at $((ml + mw))"
        [ "$ot" = "$mt" ] || fail "zoom $factor on $screen: the companion's top $ot is not level with the main window's $mt"
    fi
    timeout 10 import -window root "$outdir/screen_fit_${screen}_zoom${zoom:-1}.png" || fail "screenshot failed"
    echo "$screen, zoom ${zoom:-1}: drawn $factor times larger; main window $main; companion $observe"
    close_program
}

for screen in 1366x768 1920x1080; do
    open_screen "$screen"
    for zoom in "" 1.5 2; do
        check "$screen" "$zoom"
    done
done

echo "PASS (screenshots in $outdir)"
exit 0
