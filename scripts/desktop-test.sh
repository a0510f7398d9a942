#!/usr/bin/env bash
# The built program on a virtual X display under a window manager, driven by
# window-system input (pointer and keys through xdotool), with the desktop's
# own message boxes. Each journey starts the program afresh in a copy of the
# program folder and checks window places and stacking, the work files on disk
# and what the screen shows. A screenshot of every failed check is kept under
# build/desktop-artifacts/.
#
# Settings (environment): DESKTOP_RUNS, the window manager and screen size of
# each run, with ":slow" for a run on a slow machine or ":windows" for a run
# of the journeys of the program's windows only, or the journeys to run joined
# by "+" (":places+strip", or one alone), and a fourth field ":asan"
# for a run of the program built with the address and undefined-behaviour
# sanitizers (built into build-asan, or taken from ASAN_PROGRAM_DIR), where any report of theirs fails the
# journey; a window manager named with "+composite" (xfwm4, marco) runs with
# its compositor on, as desktops ship it, and one with "+panel" has a panel
# along the screen's foot ("openbox:1280x1024:places+strip+...
# none:1024x768:slow kwin_x11+panel:800x600:places+toolreach ..." below; the
# window managers are openbox,
# icewm, metacity, xfwm4, marco, fluxbox, twm, kwin_x11, mutter, i3 (a tiling
# one, which iconifies nothing), awesome and fvwm; "none" runs without a
# window manager, where nothing can be minimised; in a slow run the program
# stalls its event loop SLOW_STALL_MS milliseconds, 600 by default, after
# every menu command, and only the journeys of SLOW_JOURNEYS run; a windows
# run runs those of WINDOW_JOURNEYS), DESKTOP_JOURNEYS (names, or "all"),
# TRAZALIN_PROGRAM_DIR (the built program's folder), DESKTOP_PARALLEL (how
# many runs go side by side, 4 by default), DESKTOP_ARTIFACTS (where the
# screenshots and logs go), RESTORE_FAST_ROUNDS and RESTORE_FAST_HELD (the
# fast restore's rounds at natural timing, 2 by default, and whether a round
# with the program held still follows them, 1 by default).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
ROOT=$PWD

BUILT_DIR=${TRAZALIN_PROGRAM_DIR:-$ROOT/build/bin}
ASAN_PROGRAM_DIR_GIVEN=${ASAN_PROGRAM_DIR:-}
ASAN_PROGRAM_DIR=${ASAN_PROGRAM_DIR:-$ROOT/build-asan/bin}
PROGRAM_DIR=$BUILT_DIR
ARTIFACTS=${DESKTOP_ARTIFACTS:-$ROOT/build/desktop-artifacts}
# Each window manager runs the journeys of the faults once found under it, and
# a journey runs under one window manager of a kind, not again under its like:
# openbox on the larger screen runs the journeys whose places and sizes follow
# the screen's (and every help page, which once opened below the program's
# windows there); on the smaller one, those of the program's own work (the
# conversion, files, the input box) and of restoring among other windows,
# which the other window managers repeat not; the sanitizers' runs go under a
# window manager that offers the standard restack request (openbox, with the
# program's normal exit through File > Exit) and one that does not (marco).
# Without a window manager the program places and stacks its windows itself:
# the start-up places, the strip, the editor and a box in the middle; a slow
# run stalls the program after each menu command. icewm, metacity, xfwm4,
# marco and fluxbox run the window journeys each was once caught out by; twm
# the strip and the raise over another program's window (without a taskbar,
# frame extents or the standard requests there is nothing else to check).
# xfwm4 and marco with their compositors on, as their desktops ship them, run
# Exit's Save dialog, the conversion's windows through F2 and restore (where a
# click into the source window after the restore once lost its typing under
# xfwm4), and a help page (which marco, raising an owner with the window it
# owns, once buried under the canvas window); xfwm4 without its compositor a
# help page too (xfwm4 tells the active window its own way); i3, a tiling one, the
# palette click after a press on the canvas and the tutorial's place, as
# awesome does. KWin and mutter, each compositing as by default, run the
# start-up places, the strip, typing in the editor and a press on the canvas
# while it is open, minimising and restoring from each entry, and the box in
# the middle of the screen; KWin, whose hiding of a utility window once passed
# for the user's minimise, the conversion's windows through F2 and restore and
# one help page, mutter, which keeps an iconified window mapped, the restore
# at once after F2. KWin at 800x600 with a panel at the screen's foot: the tool
# window's lowest buttons in reach.
KWIN_MUTTER_JOURNEYS=places+strip+editorkeys+editorpress+minimize+wm_minimize+restore_canvas+completed
LARGE_JOURNEYS=places+strip+code+editor+tutorial+below+tallchart+minimize+completed
# The longest runs go first, so that the short ones fill in beside them; the
# windows the program opens go on a display of their own beside the rest of
# their window manager's run.
RUNS=${DESKTOP_RUNS:-"openbox:1280x1024:$LARGE_JOURNEYS kwin_x11:1024x768:$KWIN_MUTTER_JOURNEYS i3:1024x768:places+strip+minimize+editorkeys+editorpress+completed+settle+tutorial+palettepress mutter:1024x768:$KWIN_MUTTER_JOURNEYS+restore_fast openbox:1024x768:conversion+files+inputbox+editorpress+restore_over+restore_fast+restore_canvas+settle openbox:1280x1024:helppages kwin_x11:1024x768:restore_conversion+helppage openbox:1024x768:places+editorkeys+wm_minimize+raise_over+exit:asan marco:1024x768:places+editorkeys+wm_minimize+raise_over:asan fluxbox:1024x768:places+minimize+restore_canvas+restore_over+raise_over+editorkeys+editorpress metacity:1024x768:places+strip+minimize+wm_minimize+completed xfwm4:1024x768:settle+minimize+wm_minimize+restore_over+raise_over+helppage marco:1024x768:strip+minimize+restore_canvas+editorpress+completed icewm:1024x768:places+minimize+wm_minimize+restore_canvas+completed none:1024x768:places+strip+editor+completed none:1024x768:slow awesome:1024x768:places+minimize+completed+tutorial marco+composite:1024x768:exitsave+restore_conversion+helppage xfwm4+composite:1024x768:exitsave+restore_conversion+helppage twm:1024x768:strip+raise_over fvwm:1024x768:places+minimize kwin_x11+panel:800x600:places+toolreach"}
JOURNEYS=${DESKTOP_JOURNEYS:-all}
SLOW_JOURNEYS=${SLOW_JOURNEYS:-"code minimize files"}
SLOW_STALL_MS=${SLOW_STALL_MS:-600}
# Start-up places, the strip above the canvas window, minimising and restoring,
# boxes in the middle of the screen, a switch of virtual desktops.
WINDOW_JOURNEYS=${WINDOW_JOURNEYS:-"places strip minimize wm_minimize completed restore_over restore_canvas code settle raise_over editorkeys editorpress"}
# Journeys left out under a window manager for a fault still open there
# ("window-manager:journey"); none today.
KNOWN_OPEN=${KNOWN_OPEN-""}
SIZE=""
WM_NAME=""
WM_COMPOSITE=""  # the window manager runs with its compositor on
WM_PANEL=""  # a panel stands along the screen's foot
PACE=""

for tool in Xvfb dbus-daemon xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || {
        echo "desktop test: $tool is missing (scripts/setup.sh installs it)"
        echo "0 passed, 1 failed"
        exit 1
    }
done
for run in $RUNS; do
    wm=${run%%:*}
    [ "${wm%+panel}" = "$wm" ] || need_panel=1
    wm=${wm%+panel}
    wm=${wm%+composite}
    [ "$wm" = none ] || command -v "$wm" >/dev/null || {
        echo "desktop test: the window manager $wm is missing"
        echo "0 passed, 1 failed"
        exit 1
    }
done
[ -z "${need_panel:-}" ] || command -v tint2 >/dev/null || {
    echo "desktop test: the panel tint2 is missing (scripts/setup.sh installs it)"
    echo "0 passed, 1 failed"
    exit 1
}
[ -x "$PROGRAM_DIR/trazalin" ] || {
    echo "desktop test: no built program at $PROGRAM_DIR/trazalin"
    echo "0 passed, 1 failed"
    exit 1
}
# The program built again with the address and undefined-behaviour
# sanitizers, in a folder of its own, for the runs that ask for it.
if [[ " $RUNS " == *:asan\ * ]] && [ -z "${ASAN_PROGRAM_DIR_GIVEN:-}" ] && [ -z "${DESKTOP_CHILD:-}" ]; then
    asan_launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR=$ROOT CCACHE_NOHASHDIR=1
        asan_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAZALIN_BUILD_TESTS=OFF "${asan_launcher[@]}" \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null &&
        cmake --build build-asan -j"$(nproc)" --target trazalin >build-asan/build.log 2>&1 || {
        tail -n 30 build-asan/build.log
        echo "desktop test: the build with the sanitizers failed"
        echo "0 passed, 1 failed"
        exit 1
    }
fi
if [[ " $RUNS " == *:asan\ * ]] && [ ! -x "$ASAN_PROGRAM_DIR/trazalin" ]; then
    echo "desktop test: no program built with the sanitizers at $ASAN_PROGRAM_DIR/trazalin"
    echo "0 passed, 1 failed"
    exit 1
fi

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

# The runs go side by side, each on a display of its own, DESKTOP_PARALLEL at
# a time: each is this script with that one run, and its artefacts and log in
# a folder of its own.
PARALLEL=${DESKTOP_PARALLEL:-4}
read -r -a run_list <<<"$RUNS"
if [ "${#run_list[@]}" -gt 1 ] && [ "$PARALLEL" -gt 1 ]; then
    trap 'kill $(jobs -p) 2>/dev/null; wait; exit 130' INT TERM
    started=$SECONDS
    tags=()
    declare -A times=()
    for run in "${run_list[@]}"; do
        # A setting run more than once keeps a log and artefacts per run.
        tag=${run//:/-}
        times[$tag]=$((${times[$tag]:-0} + 1))
        [ "${times[$tag]}" -gt 1 ] && tag+=-${times[$tag]}
        while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n; done
        DESKTOP_RUNS=$run DESKTOP_ARTIFACTS=$ARTIFACTS/$tag DESKTOP_PARALLEL=1 DESKTOP_CHILD=1 \
            bash "$ROOT/scripts/desktop-test.sh" >"$ARTIFACTS/$tag.log" 2>&1 &
        tags+=("$tag")
    done
    wait
    passed=0
    failed=0
    for tag in "${tags[@]}"; do
        cat "$ARTIFACTS/$tag.log"
        counts=$(tail -n 1 "$ARTIFACTS/$tag.log" | sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p')
        # A run that did not end with its counts failed.
        [ -n "$counts" ] || counts="0 1"
        read -r p f <<<"$counts"
        passed=$((passed + p))
        failed=$((failed + f))
    done
    echo "desktop test took $((SECONDS - started)) s"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
fi

WORK_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/trazalin-desktop.XXXXXX")
LOGS=$ARTIFACTS/logs
mkdir -p "$LOGS"

# shellcheck source=tests/desktop/lib.sh
source "$ROOT/tests/desktop/lib.sh"
# shellcheck source=tests/desktop/journeys.sh
source "$ROOT/tests/desktop/journeys.sh"
# Further journeys, each file adding its names to ALL_JOURNEYS.
for extra in "$ROOT"/tests/desktop/journeys-*.sh; do
    [ -e "$extra" ] || continue
    # shellcheck source=/dev/null
    source "$extra"
done

cleanup() {
    stop_display
    rm -rf "$WORK_ROOT"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export QT_QPA_PLATFORM=xcb
# The tutorial at full pace: its steps follow each other at once and the
# seconds of its pauses last 40 ms.
export TRAZALIN_TUTORIAL_STEP_MS=0 TRAZALIN_TUTORIAL_SECOND_MS=40
export XDG_RUNTIME_DIR=$WORK_ROOT/runtime
# A sanitizer's first report ends the program and stays in its log. Qt keeps
# what it allocates until the end: leaks are not looked for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

started=$SECONDS
declare -A run_times=()
for run in $RUNS; do
    IFS=: read -r WM_NAME SIZE PACE BUILD <<<"$run"
    WM_COMPOSITE=""
    WM_PANEL=""
    if [ "${WM_NAME%+panel}" != "$WM_NAME" ]; then
        WM_NAME=${WM_NAME%+panel}
        WM_PANEL=1
    fi
    if [ "${WM_NAME%+composite}" != "$WM_NAME" ]; then
        WM_NAME=${WM_NAME%+composite}
        WM_COMPOSITE=1
    fi
    RUN_TAG=$SIZE-$WM_NAME${WM_COMPOSITE:+-composite}${WM_PANEL:+-panel}${PACE:+-$PACE}${BUILD:+-$BUILD}
    # A setting run again keeps its own program logs and screenshots.
    run_times[$RUN_TAG]=$((${run_times[$RUN_TAG]:-0} + 1))
    [ "${run_times[$RUN_TAG]}" -gt 1 ] && RUN_TAG+=-${run_times[$RUN_TAG]}
    if [ "$BUILD" = asan ]; then PROGRAM_DIR=$ASAN_PROGRAM_DIR; else PROGRAM_DIR=$BUILT_DIR; fi
    if [ "$PACE" = slow ]; then
        export TRAZALIN_COMMAND_STALL_MS=$SLOW_STALL_MS
    else
        unset TRAZALIN_COMMAND_STALL_MS
    fi
    log "== $SIZE, window manager: $WM_NAME${WM_COMPOSITE:+ (compositing)}${WM_PANEL:+, a panel at the foot}${PACE:+, $PACE}${BUILD:+, $BUILD build}"
    if ! start_display "$SIZE"; then
        CASE=display
        fail "the X server starts"
        continue
    fi
    if ! start_wm; then
        CASE=display
        fail "the window manager starts"
        stop_display
        continue
    fi
    for j in $ALL_JOURNEYS; do
        if [ "$JOURNEYS" != all ] && [[ " $JOURNEYS " != *" $j "* ]]; then continue; fi
        if [ "$PACE" = slow ] && [[ " $SLOW_JOURNEYS " != *" $j "* ]]; then continue; fi
        if [ "$PACE" = windows ] && [[ " $WINDOW_JOURNEYS " != *" $j "* ]]; then continue; fi
        if [ -n "$PACE" ] && [ "$PACE" != slow ] && [ "$PACE" != windows ] && [[ "+$PACE+" != *"+$j+"* ]]; then
            continue
        fi
        if [[ " $KNOWN_OPEN " == *" $WM_NAME:$j "* ]]; then
            log "  ($j: left out under $WM_NAME, a fault still open)"
            continue
        fi
        # Without a window manager nothing can minimise a window.
        if [ "$WM_NAME" = none ] && [ "$j" = wm_minimize ]; then continue; fi
        CASE=$j
        journey_started=$SECONDS
        if start_app; then
            "journey_$j"
        else
            fail "the program shows its three windows"
        fi
        stop_app
        if [ "$BUILD" = asan ]; then
            if sanitizer_report; then
                fail "the sanitizers report no fault" "$APP_LOG"
            else
                pass "the sanitizers report no fault"
            fi
        fi
        log "  ($j: $((SECONDS - journey_started)) s)"
    done
    stop_display
    CASE=cleanup
    check_nothing_left
done

log "desktop test took $((SECONDS - started)) s"
log "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
