#!/usr/bin/env bash
# The built program on a virtual X display under a window manager, driven by
# window-system input (pointer and keys through xdotool), with the desktop's
# own message boxes. Each journey starts the program afresh in a copy of the
# program folder and checks window places and stacking, the work files on disk
# and what the screen shows. A screenshot of every failed check is kept under
# build/desktop-artifacts/.
#
# Settings (environment): DESKTOP_SIZES ("1024x768 1280x1024"), DESKTOP_WM
# ("openbox", or "none" for no window manager), DESKTOP_JOURNEYS (names, or
# "all"), TRAZALIN_PROGRAM_DIR (the built program's folder).
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

PROGRAM_DIR=${TRAZALIN_PROGRAM_DIR:-$ROOT/build/bin}
ARTIFACTS=$ROOT/build/desktop-artifacts
SIZES=${DESKTOP_SIZES:-"1024x768 1280x1024"}
WM_NAME=${DESKTOP_WM:-openbox}
JOURNEYS=${DESKTOP_JOURNEYS:-all}
SIZE=""

for tool in Xvfb xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null || {
        echo "desktop test: $tool is missing (scripts/setup.sh installs it)"
        echo "0 passed, 1 failed"
        exit 1
    }
done
[ "$WM_NAME" = none ] || command -v "$WM_NAME" >/dev/null || {
    echo "desktop test: the window manager $WM_NAME is missing"
    echo "0 passed, 1 failed"
    exit 1
}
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
for SIZE in $SIZES; do
    log "== $SIZE, window manager: $WM_NAME"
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
        CASE=$j
        if start_app; then
            "journey_$j"
        else
            fail "the program shows its three windows"
        fi
        stop_app
    done
    stop_display
done

log "desktop test took $((SECONDS - started)) s"
log "$PASSED passed, $FAILED failed"
[ "$FAILED" -eq 0 ]
