# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# Journeys of the three windows' places and stacking as a window manager
# frames them: where they stand at start, the menu strip above the canvas
# window after clicks on the other windows, and a box the program shows at the
# end of a conversion in the middle of the screen, and the window manager's
# activations coming to rest after the program restacks its windows, and the
# tool window's buttons in reach on a small screen. Sourced by
# scripts/desktop-test.sh after journeys.sh, whose helpers they use.

ALL_JOURNEYS+=" places strip completed settle raise_over toolreach"

# Whether a window's outer frame lies wholly within the work area.
in_work_area() {
    local x y w h ax ay aw ah
    read -r x y w h < <(outer_geometry "$1")
    read -r ax ay aw ah < <(work_area)
    [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] && [ $((y + h)) -le $((ay + ah)) ]
}

# Whether the canvas window's frame starts at or below the strip's foot.
below_strip() {
    local my mh cy
    read -r _ my _ mh < <(outer_geometry "$MENUPRI")
    read -r _ cy _ _ < <(outer_geometry "$1")
    [ "$cy" -ge $((my + mh)) ]
}
canvas_below_strip() { below_strip "$MESA"; }

# Whether the strip's client area holds the menu bar: the menu titles' dark
# text, from "File" to "Minimize", in its band.
menus_shown() {
    local x y w h
    read -r x y w h < <(client_geometry "$MENUPRI")
    [ "$h" -ge 16 ] && [ "$(count_colour "$x" "$y" 330 "$h" '#000000' 25)" -gt 100 ]
}

# Nothing of the program over the strip, and its menus in sight.
strip_in_sight() { strip_uncovered && menus_shown; }

journey_places() {
    local aw x
    check "the strip is framed with its menu bar whole" wait_for 5 strip_in_sight
    # (A window manager's panel at the side, fvwm's, narrows the work area.)
    read -r _ _ aw _ < <(work_area)
    read -r x _ w _ < <(outer_geometry "$MENUPRI")
    check "the strip spans the work area's width" test "$w" -ge $((aw - 4))
    check "the strip lies within the work area" wait_for 5 in_work_area "$MENUPRI"
    check "the canvas window starts below the strip" wait_for 5 canvas_below_strip
    check "the canvas window lies within the work area" wait_for 5 in_work_area "$MESA"
    check "the tool window lies within the work area" wait_for 5 in_work_area "$UTILES"
    check "the tool window starts below the strip" wait_for 5 below_strip "$UTILES"
    check "the windows stand in the start-up's order" wait_for 5 startup_order
    check "the three windows name the main window as their client leader" led_by_main
    check "the main window has the keyboard" wait_for 5 has_focus "$MENUPRI"
}

# The window named by WM_CLIENT_LEADER.
client_leader() { xprop -id "$1" WM_CLIENT_LEADER 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p'; }
led_by_main() {
    local w l
    for w in "$MENUPRI" "$MESA" "$UTILES"; do
        l=$(client_leader "$w")
        [ -n "$l" ] && [ "$((l))" = "$((MENUPRI))" ] || return 1
    done
}

journey_strip() {
    # A click on the bare canvas window (right of the tool window, away from
    # the canvas's elements), then another on the window, now active.
    click_in "$MESA" 700 400
    check "the first click on the canvas window activates it" wait_for 5 has_focus "$MESA"
    check "nothing stands over the strip" holds 1 strip_uncovered
    check "the canvas window keeps below the strip" canvas_below_strip
    check "and within the work area" in_work_area "$MESA"
    # A second click on the active window, one on the tool window's empty
    # foot, and the canvas window's again.
    click_in "$MESA" 720 420
    sleep 0.3
    click_in "$UTILES" 100 $(($(client_geometry "$UTILES" | cut -d' ' -f4) - 20))
    wait_for 5 has_focus "$UTILES"
    click_in "$MESA" 700 400
    wait_for 5 has_focus "$MESA"
    check "after clicks on the active canvas window and the tool window nothing stands over the strip" \
        holds 1 strip_uncovered
    check "the strip's menus are in sight" menus_shown
    # The strip's menus still open with a click.
    click_in "$MENUPRI" 12 10
    check "a click on the strip's File opens its menu" wait_for 3 popup_shown
    keys Escape
}

# A conversion that runs to its end: its box stands in the middle of the screen.
journey_completed() {
    local src box
    click_in "$UTILES" 146 471
    check "Convert shows the source text window" wait_for 5 window_named "Source text to convert flow chart"
    src=$(window_named "Source text to convert flow chart") || return
    click_in "$src" 60 60
    xdotool type --delay 30 "x = 1"
    click_in "$src" 172 428
    wait_for 5 window_named "Trazalin. Warning" >/dev/null && keys Return
    check "the run ends with its box" wait_for 10 window_named_with_text Trazalin
    box=$(window_named Trazalin) || return
    check "the box stands in the middle of the screen" wait_for 3 centred_on_screen "$box"
    keys Return
    check "Return closes the box" wait_for 5 gone "$box"
}
window_named_with_text() { window_named "$1" >/dev/null; }

# Whether the active window stays the same for two seconds without input, or
# changes a few times at most: a program that restacks its windows on every
# activation must not set off a run of activations with a window manager that
# activates a window the program raises. Tried up to the number of times given.
activations_settle() {
    local tries=$1 changes
    while ((tries-- > 0)); do
        # xprop tells the value once as it starts, then each change.
        changes=$(timeout 2 xprop -root -spy _NET_ACTIVE_WINDOW 2>/dev/null | wc -l)
        [ "$changes" -le 4 ] && return 0
    done
    return 1
}

journey_settle() {
    check "the activations come to rest after start-up" activations_settle 5
    click_in "$MESA" 700 400
    check "and after a click on the canvas window" activations_settle 5
    check "the program is idle" app_idle
    click_in "$MENUPRI" 12 10
    check "a click on the strip's File opens its menu" wait_for 3 popup_shown
    keys Escape
}

# Whether the program, left alone, uses less than a fifth of a processor's time
# over a second, in one of five seconds.
app_idle() {
    local tries=5 t0 t1
    while ((tries-- > 0)); do
        t0=$(awk '{print $14 + $15}' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
        sleep 1
        t1=$(awk '{print $14 + $15}' "/proc/$APP_PID/stat" 2>/dev/null) || return 1
        [ $((t1 - t0)) -lt $(($(getconf CLK_TCK) / 5)) ] && return 0
    done
    return 1
}

# Whether each of the program's three windows stands above window $1 on the
# screen, read from the server's own stacking (which every window manager
# keeps, with the standard lists or without).
program_over() {
    local order other w
    order=" $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\).*/\1/p' |
        while read -r d; do printf '0x%x ' "$((d))"; done)"
    other=$(root_child "$1") || return 1
    # xwininfo lists the top-most child first.
    for w in "$MENUPRI" "$MESA" "$UTILES"; do
        w=$(root_child "$w") || return 1
        [[ "$order" == *" $w "*"$other "* ]] || return 1
    done
}

# Another program's window over the canvas window, and a click on the canvas
# window where the other leaves it bare: the program's three windows come over it.
journey_raise_over() {
    local pid other=""
    xmessage -geometry 320x120+500+300 -name trazalin-other "another program" >/dev/null 2>&1 &
    pid=$!
    wait_for 5 eval 'other=$(xdotool search --classname trazalin-other 2>/dev/null | head -1); [ -n "$other" ]'
    if [ -z "$other" ]; then
        fail "another program's window opens"
        kill "$pid" 2>/dev/null
        return
    fi
    activate_window "$other"
    check "another program's window comes over the program's" wait_for 5 eval '! program_over "$other"'
    click_in "$MESA" 400 400
    check "a click on the canvas window brings the program's windows over the other program's" \
        wait_for 5 program_over "$other"
    check "nothing stands over the strip" holds 1 strip_uncovered
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# Where the work area is lower than the tool window's controls (a small screen
# with a panel at its foot): the tool window stays within the work area, the
# wheel scrolls its controls to their foot, and the Language and Convert
# buttons there each take a click and open their window.
# The tool window's client area is its design's 191 pixels wide, and wider by
# a scroll bar beside the controls where they scroll: never much wider.
tool_design_wide() {
    local w
    read -r _ _ w _ < <(client_geometry "$UTILES")
    [ "$w" -ge 191 ] && [ "$w" -le 224 ]
}
journey_toolreach() {
    local x y w h by picker moves spy
    check "the tool window lies within the work area, below the strip" \
        wait_for 5 eval 'in_work_area "$UTILES" && below_strip "$UTILES"'
    check "it is as wide as its design and a scroll bar" wait_for 5 tool_design_wide
    # The user cannot move the frameless tool window: where the window manager
    # moves it (or places it anew), it is asked back to its place.
    # The frame's moves as the server tells them: the way there is seen too.
    read -r x y _ _ < <(outer_geometry "$UTILES")
    moves="$ARTIFACTS/$RUN_TAG-tool-moves.txt"
    mkdir -p "$ARTIFACTS"
    timeout 60 stdbuf -oL xev -id "$(root_child "$UTILES")" -event structure >"$moves" 2>&1 &
    spy=$!
    # (Moved again until the spy, which starts in its own time, has seen it.)
    for _ in 1 2 3 4 5; do
        xdotool windowmove "$UTILES" 0 0
        wait_for 1 grep -q " (0,0), width" "$moves" && break
    done
    check "moved under the strip, it comes back to its place" wait_for 5 eval \
        'grep -q " (0,0), width" "$moves" && [ "$(outer_geometry "$UTILES" | cut -d" " -f1-2)" = "$x $y" ]'
    kill "$spy" 2>/dev/null
    wait "$spy" 2>/dev/null
    read -r x y w h < <(client_geometry "$UTILES")
    xdotool mousemove $((x + 21)) $((y + 60))
    sleep 0.1
    xdotool click --repeat 12 --delay 40 5
    # The buttons' middles stand 474 pixels below the client area's top, or,
    # with the controls scrolled to their foot, 27 pixels above the area's foot.
    by=$((h - 27 < 474 ? h - 27 : 474))
    sleep 0.3
    screenshot "$RUN_TAG-$CASE-scrolled" >/dev/null
    check "and stays so as its controls scroll" holds 1 eval 'in_work_area "$UTILES" && tool_design_wide'
    click_in "$UTILES" 76 "$by"
    check "Language shows the source language picker" wait_for 5 window_named "Select Language Source"
    picker=$(window_named "Select Language Source") || return
    # Java, the picker's fourth language.
    click_in "$picker" 177 19
    check "a language chosen in it closes it" wait_for 5 gone "$picker"
    click_in "$UTILES" 150 "$by"
    check "Convert shows the source text window" wait_for 5 window_named "Source text to convert flow chart"
}
