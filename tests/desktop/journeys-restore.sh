# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# Journeys of the program's windows among other programs' windows and of
# Minimize and its restore: another program stays on top across a switch of
# virtual desktops, a restore that comes at once on a loaded machine brings
# every window back, and so does the canvas window's own entry. Sourced by
# scripts/desktop-test.sh after journeys.sh, whose helpers they use. Only a
# window manager has virtual desktops and iconifies windows: without one these
# journeys check nothing.

ALL_JOURNEYS+=" restore_over restore_fast restore_canvas"

no_wm_here() {
    [ "$WM_NAME" = none ] || return 1
    log "  ($CASE: nothing to check without a window manager)"
}

# Client windows as the window manager stacks them, bottom to top.
wm_stacking() { xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr -d ' ' | tr ',' '\n'; }

# Whether client window $1 stands above every one of the program's three windows.
over_program() {
    local i=0 top=-1 w
    for w in $(wm_stacking); do
        case $((w)) in
            $(($1))) top=$i ;;
            $((MENUPRI)) | $((MESA)) | $((UTILES))) [ "$top" -ge 0 ] && return 1 ;;
        esac
        i=$((i + 1))
    done
    [ "$top" -ge 0 ]
}

# The window the window manager takes as the active one (xfwm4 names a
# second window after it).
active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }

# Whether window $1 is the active window and has the keyboard focus.
active_with_keys() { [ "$(($(active_window)))" = "$(($1))" ] && has_focus "$1"; }

other_program_on_top() { over_program "$1" && has_focus "$1"; }

journey_restore_over() {
    no_wm_here && return
    local pid other=""
    xmessage -geometry 320x120+300+300 -name trazalin-other "another program" >/dev/null 2>&1 &
    pid=$!
    wait_for 5 eval 'other=$(xdotool search --classname trazalin-other 2>/dev/null | head -1); [ -n "$other" ]'
    if [ -z "$other" ]; then
        fail "another program's window opens"
        kill "$pid" 2>/dev/null
        return
    fi
    activate_window "$other"
    check "another program's window stands on top of the program with the focus" \
        wait_for 5 other_program_on_top "$other"
    xdotool set_desktop 1
    wait_for 5 hidden "$MENUPRI"
    xdotool set_desktop 0
    check "back on the desktop, the program's windows are shown" wait_for 5 all_shown
    check "the other program's window stays on top with the focus" holds 2 other_program_on_top "$other"
    check "the program's windows keep their order under it" startup_order
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

BUSY_PIDS=""
stop_busy_loops() {
    local p
    for p in $BUSY_PIDS; do kill "$p" 2>/dev/null; done
    for p in $BUSY_PIDS; do wait "$p" 2>/dev/null; done
    BUSY_PIDS=""
}

# F2 and a restore from the main window's entry as soon as its window is gone,
# with the program on one core beside three busy loops, at natural timing: the
# program meets the iconify and the map as they come, RESTORE_FAST_ROUNDS
# rounds (2 by default; ten make a longer run by hand). Then, unless
# RESTORE_FAST_HELD is 0, one round more where the program is held still
# (SIGSTOP) from the moment the window manager has iconified the main window
# until it has mapped it again, so that it meets the two together however the
# load falls. Every check waits for its outcome, which does come: the program
# is never starved of the processor.
journey_restore_fast() {
    no_wm_here && return
    local core round
    core=$(($(nproc) - 1))
    for round in 1 2 3; do
        taskset -c "$core" sh -c 'while :; do :; done' &
        BUSY_PIDS+=" $!"
    done
    taskset -a -pc "$core" "$APP_PID" >/dev/null
    local rounds=${RESTORE_FAST_ROUNDS:-2} held=""
    [ "${RESTORE_FAST_HELD:-1}" = 0 ] || held=$((rounds + 1))
    for round in $(seq "$rounds") $held; do
        activate_window "$MENUPRI"
        wait_for 10 has_focus "$MENUPRI"
        keys F2
        if ! wait_for 20 hidden "$MENUPRI"; then
            fail "round $round: F2 minimises the main window"
            break
        fi
        if [ "$round" = "$held" ]; then
            kill -STOP "$APP_PID"
            activate_window "$MENUPRI"
            wait_for 10 up "$MENUPRI"
            kill -CONT "$APP_PID"
        else
            activate_window "$MENUPRI"
        fi
        check "round $round: the restore at once brings the three back" wait_for 15 all_shown
        check "round $round: in the start-up's order" wait_for 10 startup_order
        check "round $round: nothing stands over the menu strip" wait_for 10 strip_uncovered
        # Once the restore has settled, the main window is the active one and
        # has the keyboard, so F2 minimises again.
        check "round $round: the main window is active with the keyboard" wait_for 10 active_with_keys "$MENUPRI"
        keys F2
        check "round $round: and F2 minimises the three again" wait_for 10 all_hidden
        activate_window "$MENUPRI"
        check "round $round: and the main window's entry brings them back" wait_for 10 all_shown
    done
    stop_busy_loops
}

journey_restore_canvas() {
    no_wm_here && return
    click_in "$MENUPRI" $(($(client_geometry "$MENUPRI" | cut -d' ' -f3) - 20)) 10
    wait_for 5 has_focus "$MENUPRI"
    keys F2
    check "F2 minimises the three windows" wait_for 5 all_hidden
    # The canvas window's own entry in a taskbar or window list.
    activate_window "$MESA"
    check "the canvas window's entry brings the three back" wait_for 5 all_shown
    check "in the start-up's order" wait_for 5 startup_order
    check "the main window has the focus" wait_for 5 has_focus "$MENUPRI"
    keys F2
    check "and F2 minimises them again" wait_for 5 all_hidden
}
