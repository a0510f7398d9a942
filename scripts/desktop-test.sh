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
# of the journeys of the program's windows only ("openbox:1024x768
# openbox:1280x1024 icewm:1024x768:windows metacity:1024x768:windows
# xfwm4:1024x768:windows none:1024x768 none:1024x768:slow"; the window
# managers are openbox, icewm, metacity and xfwm4; "none" runs without a
# window manager, where nothing can be minimised; in a slow run the program
# stalls its event loop SLOW_STALL_MS milliseconds, 600 by default, after
# every menu command, and only the journeys of SLOW_JOURNEYS run; a windows
# run runs those of WINDOW_JOURNEYS), DESKTOP_JOURNEYS (names, or "all"),
# TRAZALIN_PROGRAM_DIR (the built program's folder).
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
ROOT=$PWD

PROGRAM_DIR=${TRAZALIN_PROGRAM_DIR:-$ROOT/build/bin}
ARTIFACTS=$ROOT/build/desktop-artifacts
RUNS=${DESKTOP_RUNS:-"openbox:1024x768 openbox:1280x1024 icewm:1024x768:windows metacity:1024x768:windows xfwm4:1024x768:windows none:1024x768 none:1024x768:slow"}
JOURNEYS=${DESKTOP_JOURNEYS:-all}
SLOW_JOURNEYS=${SLOW_JOURNEYS:-"code minimize files"}
SLOW_STALL_MS=${SLOW_STALL_MS:-600}
# Start-up places, the strip above the canvas window, minimising and restoring,
# boxes in the middle of the screen, a switch of virtual desktops.
WINDOW_JOURNEYS=${WINDOW_JOURNEYS:-"places strip minimize wm_minimize completed restore_over restore_canvas code settle"}
# Journeys left out under a window manager for a fault still open there
# ("window-manager:journey"); none at present.
KNOWN_OPEN=${KNOWN_OPEN-""}
SIZE=""
WM_NAME=""
PACE=""

for tool in Xvfb xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || {
        echo "desktop test: $tool is missing (scripts/setup.sh installs it)"
        echo "0 passed, 1 failed"
        exit 1
    }
done
for run in $RUNS; do
    wm=${run%%:*}
    [ "$wm" = none ] || command -v "$wm" >/dev/null || {
        echo "desktop test: the window manager $wm is missing"
        echo "0 passed, 1 failed"
        exit 1
    }
done
[ -x "$PROGRAM_DIR/trazalin" ] || {
    echo "desktop test: no built program at $PROGRAM_DIR/trazalin"
    echo "0 passed, 1 failed"
    exit 1
}

rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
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
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

started=$SECONDS
for run in $RUNS; do
    IFS=: read -r WM_NAME SIZE PACE <<<"$run"
    RUN_TAG=$SIZE-$WM_NAME${PACE:+-$PACE}
    if [ "$PACE" = slow ]; then
        export TRAZALIN_COMMAND_STALL_MS=$SLOW_STALL_MS
    else
        unset TRAZALIN_COMMAND_STALL_MS
    fi
    log "== $SIZE, window manager: $WM_NAME${PACE:+, $PACE}"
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
        log "  ($j: $((SECONDS - journey_started)) s)"
    done
    stop_display
done

log "desktop test took $((SECONDS - started)) s"
log "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
