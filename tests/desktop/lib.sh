# shellcheck shell=bash
# Helpers for the desktop journeys: a virtual X display with a window manager,
# the program started in a fresh work folder, its windows found by their
# process, their places and stacking read back, and the checks counted.
# Sourced by scripts/desktop-test.sh.

PASSED=0
FAILED=0
XVFB_PID=""
WM_PID=""
APP_PID=""
APP_DIR=""
APP_LOG=""
DISPLAY_NO=""
CASE=""  # the journey under way, for messages and artefact names
RUN_TAG=""  # the run under way (size, window manager, pace), for artefact names

log() { printf '%s\n' "$*"; }

# A screenshot of the whole screen, kept under the artefact folder.
screenshot() {
    local name=$1 file
    mkdir -p "$ARTIFACTS"
    file="$ARTIFACTS/$name.png"
    import -window root "$file" >/dev/null 2>&1 || return 0
    printf '%s' "$file"
}

# DESKTOP_SHOTS=1 keeps a screenshot of every passed check too, to look at.
pass() {
    PASSED=$((PASSED + 1))
    log "  ok   $CASE: $1"
    [ -n "${DESKTOP_SHOTS:-}" ] && screenshot "$RUN_TAG-$CASE-$PASSED" >/dev/null
    return 0
}

fail() {
    FAILED=$((FAILED + 1))
    local shot
    shot=$(screenshot "$RUN_TAG-$CASE-$FAILED")
    log "  FAIL $CASE: $1${2:+ ($2)}"
    [ -n "$shot" ] && log "       screenshot: $shot"
    log "       windows, bottom to top: $(describe_windows)"
    log "       keyboard: $(win_name "$(xdotool getwindowfocus 2>/dev/null)" 2>/dev/null)"
}

describe_windows() {
    local w out=""
    for w in $(shown_windows); do out+="[$(win_name "$w") $(outer_geometry "$w" | tr ' ' ,)] "; done
    printf '%s' "$out"
}

# check "what" command...: one check, passed when the command succeeds.
check() {
    local what=$1
    shift
    if "$@" >/dev/null; then pass "$what"; else fail "$what"; fi
}

PROCESSORS=$(nproc 2>/dev/null || echo 1)

# How many times longer than on an idle machine the program and the window
# manager may take now: the machine's load per processor over the last minute,
# at least 1.
patience() {
    local load
    read -r load _ </proc/loadavg 2>/dev/null || load=0
    load=${load%.*}
    local factor=$(((load + PROCESSORS - 1) / PROCESSORS))
    echo $((factor > 1 ? factor : 1))
}

# Polls a command every tenth of a second until it succeeds or the seconds
# pass (and it has been tried three times at least: a busy machine can make
# each try slow). The seconds are those of an idle machine: on a busy one the
# wait is as many times longer as the machine is loaded, so that only an
# outcome that does not come fails, not one that comes late.
wait_for() {
    local seconds=$1
    shift
    local tries=0 end
    end=$(($(now_us) + seconds * 1000000 * $(patience)))
    while :; do
        "$@" && return 0
        tries=$((tries + 1))
        [ "$tries" -ge 3 ] && [ "$(now_us)" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# Polls a command every tenth of a second for the seconds given by the clock
# (and three times at least): passes when it succeeded each time. (A poll on a
# busy machine can take longer than its tenth of a second.)
holds() {
    local seconds=$1
    shift
    local tries=0 end
    end=$(($(now_us) + seconds * 1000000))
    while :; do
        "$@" || return 1
        tries=$((tries + 1))
        [ "$tries" -ge 3 ] && [ "$(now_us)" -ge "$end" ] && return 0
        sleep 0.1
    done
}

# The clock in microseconds, read by the shell itself.
now_us() { printf '%s' "${EPOCHREALTIME//[!0-9]/}"; }

# Whether a window has the keyboard focus.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }
# Whether the window manager takes window $1 for the active one (it draws its
# frame as active's), where it tells an active window at all: a window can
# hold the keyboard while the manager thinks another is active. The active
# window is the property's first value; a manager may put more after it
# (xfwm4 adds a second, empty, id).
wm_takes_active() {
    local told re='window id # (0x[0-9a-fA-F]+)'
    told=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null) || return 0
    [[ $told =~ $re ]] || return 0
    [ "$((BASH_REMATCH[1]))" = "$(($1))" ]
}

# The X server chooses a free display itself and tells its number once it
# accepts connections.
start_display() {
    local size=$1 number_file="$WORK_ROOT/display-number"
    rm -f "$number_file"
    # Without the keyboard's auto-repeat: on a busy machine a key held down
    # by the test's input for a moment would repeat.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -r -ardelay 60000 3>"$number_file" >"$LOGS/xvfb-$size.log" 2>&1 &
    XVFB_PID=$!
    if wait_for 10 test -s "$number_file" && kill -0 "$XVFB_PID" 2>/dev/null; then
        DISPLAY_NO=$(tr -dc '0-9' <"$number_file")
        export DISPLAY=":$DISPLAY_NO"
        xprop -root _NET_NOTHING >/dev/null 2>&1 && start_bus && return 0
    fi
    stop_bus
    stop_pid "$XVFB_PID"
    XVFB_PID=""
    return 1
}

# The display's session bus, as a desktop session has one: without it a
# program that asks for the bus has one started for the display on its own,
# which outlives the run. It runs in a process group of its own, which
# stop_bus ends whole (the services it started go with it).
BUS_PID=""
start_bus() {
    local address_file="$WORK_ROOT/bus-address"
    rm -f "$address_file"
    setsid dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" >/dev/null 2>&1 &
    BUS_PID=$!
    if wait_for 10 test -s "$address_file"; then
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
        export DBUS_SESSION_BUS_ADDRESS
        return 0
    fi
    stop_bus
    return 1
}

stop_bus() {
    unset DBUS_SESSION_BUS_ADDRESS
    stop_group "$BUS_PID"
    BUS_PID=""
}

# twm sets none of the standard properties: its icon manager tells it runs.
wm_running() {
    if [ "$WM_NAME" = twm ]; then
        xwininfo -root -tree 2>/dev/null | grep -q '"TWM Icon Manager"'
    else
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    fi
}

# The window managers the stage runs under, each as a desktop user starts it
# without a session: with its own defaults (a fresh configuration folder), no
# session manager, a session bus of its own where it keeps its settings there,
# and settings in memory. Each runs in a process group of its own, which
# stop_wm ends whole (the buses and helpers it starts go with it).
start_wm() {
    [ "$WM_NAME" = none ] && return 0
    local config="$WORK_ROOT/wm-config"
    rm -rf "$config"
    mkdir -p "$config"
    local cmd
    # Without the accessibility bridge GTK starts no accessibility bus.
    local gtk=(env XDG_CONFIG_HOME="$config" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 GTK_A11Y=none)
    case $WM_NAME in
        openbox) cmd=(openbox --sm-disable) ;;
        icewm) cmd=(env ICEWM_PRIVCFG="$config" icewm) ;;
        metacity) cmd=("${gtk[@]}" metacity --sm-disable --no-composite) ;;
        # xfwm4 keeps its settings on a session bus of its own.
        # (With "+composite" in the run, xfwm4 and marco composite, as their desktops ship them.)
        xfwm4) cmd=("${gtk[@]}" dbus-run-session -- xfwm4 --sm-client-disable "--compositor=$([ -n "${WM_COMPOSITE:-}" ] && echo on || echo off)") ;;
        marco) cmd=("${gtk[@]}" dbus-run-session -- marco --sm-disable "$([ -n "${WM_COMPOSITE:-}" ] && echo --composite || echo --no-composite)") ;;
        # Without a background of its style fluxbox asks for no wallpaper,
        # which would show a message box when no wallpaper tool is found.
        fluxbox)
            mkdir -p "$config/.fluxbox"
            echo 'background: none' >"$config/.fluxbox/overlay"
            cmd=(env HOME="$config" fluxbox)
            ;;
        twm) cmd=(twm) ;;
        mutter) cmd=("${gtk[@]}" dbus-run-session -- mutter --x11 --replace --sm-disable) ;;
        kwin_x11) cmd=(env XDG_CONFIG_HOME="$config" dbus-run-session -- kwin_x11 --replace) ;;
        # i3's own defaults, without the bar and helpers of its sample
        # configuration. (A file without the version line is taken for an
        # old one and converted, a bar added.)
        i3)
            printf '# i3 config file (v4)\nfont pango:DejaVu Sans 8\n' >"$config/i3"
            cmd=(i3 -c "$config/i3")
            ;;
        # awesome with its own default configuration; fvwm with its own
        # defaults, in a fresh home folder.
        awesome) cmd=(env XDG_CONFIG_HOME="$config" HOME="$config" awesome) ;;
        fvwm) cmd=(env HOME="$config" FVWM_USERDIR="$config/.fvwm" fvwm) ;;
        *) return 1 ;;
    esac
    setsid "${cmd[@]}" >"$LOGS/$WM_NAME-$SIZE.log" 2>&1 &
    WM_PID=$!
    wait_for 10 wm_running || return 1
    case $WM_NAME in
        mutter) wm_passes_clicks ;;
    esac
    [ -z "${WM_PANEL:-}" ] || start_panel
}

# With "+panel" in the run: a panel along the screen's foot, with its own
# defaults but for its height, 44 pixels as a desktop's taskbar has. The
# window manager leaves the panel's edge out of the work area.
PANEL_PID=""
readonly PANEL_HEIGHT=44
start_panel() {
    local config="$WORK_ROOT/wm-config/panel.rc"
    sed "s/^panel_size = .*/panel_size = 100% $PANEL_HEIGHT/" /etc/xdg/tint2/tint2rc >"$config" || return 1
    setsid env HOME="$WORK_ROOT/wm-config" tint2 -c "$config" >"$LOGS/panel-$SIZE.log" 2>&1 &
    PANEL_PID=$!
    wait_for 10 panel_keeps_foot
}
panel_keeps_foot() {
    local sh ay ah
    read -r _ sh < <(screen_size)
    read -r _ ay _ ah < <(work_area)
    [ $((ay + ah)) -le $((sh - PANEL_HEIGHT)) ]
}

# A window manager that composites draws its first frames slowly (on a fresh
# machine its graphics caches are cold), and while it does, mutter drops a click
# on an inactive window: it makes the window active but passes the click to no
# one. A desktop user meets a window manager long past its start. Before the
# first journey, one throwaway window is clicked while another is active, until
# a click gets through (the clicked window's button ends it).
warmup_window() {
    xmessage -geometry "+$1+300" -buttons OK:0 -name "trazalin-warmup-$2" -title "trazalin-warmup-$2" " " >/dev/null 2>&1 &
    echo $!
}
wm_passes_clicks() {
    local round a b wa wb x y w h
    for round in 1 2 3 4 5 6; do
        a=$(warmup_window 40 a)
        b=$(warmup_window 400 b)
        wa=$(wait_for 10 xdotool search --onlyvisible --name '^trazalin-warmup-a$' | head -n 1)
        wb=$(wait_for 10 xdotool search --onlyvisible --name '^trazalin-warmup-b$' | head -n 1)
        if [ -n "$wa" ] && [ -n "$wb" ]; then
            activate_window "$wa"
            wait_for 5 has_focus "$wa"
            read -r x y w h < <(client_geometry "$wb")
            click_at $((x + w / 2)) $((y + h - 14))
            if wait_for 5 eval "! kill -0 $b 2>/dev/null"; then
                log "  (the window manager passes clicks through after $round round(s))"
                stop_pid "$a"
                return 0
            fi
        fi
        stop_pid "$a"
        stop_pid "$b"
    done
    return 1
}

# A process and every process of its group (it leads one of its own).
stop_group() {
    [ -n "$1" ] || return 0
    kill -- "-$1" 2>/dev/null
    local n=30
    while ((n-- > 0)) && kill -0 -- "-$1" 2>/dev/null; do sleep 0.1; done
    kill -9 -- "-$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# The window manager and its panel, each with every process of its group.
stop_wm() {
    stop_group "$PANEL_PID"
    PANEL_PID=""
    stop_group "$WM_PID"
    WM_PID=""
}

stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    local n=30
    while ((n-- > 0)) && kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

stop_display() {
    stop_app
    stop_wm
    stop_bus
    stop_pid "$XVFB_PID"
    XVFB_PID=""
}

# Every process a run starts carries this mark in its environment, and so do
# those they start in turn, a session bus a toolkit starts on its own among
# them: one left behind after the run is found by it.
export TRAZALIN_DESKTOP_RUN="$$.$RANDOM.$RANDOM"

# The processes with the run's mark, this shell aside (read with the shell's
# own builtins, so that the search starts no process that carries the mark).
marked_processes() {
    local d pid v
    for d in /proc/[0-9]*; do
        pid=${d#/proc/}
        [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] && continue
        while IFS= read -r -d '' v; do
            if [ "$v" = "TRAZALIN_DESKTOP_RUN=$TRAZALIN_DESKTOP_RUN" ]; then
                printf '%s\n' "$pid"
                break
            fi
        done 2>/dev/null <"$d/environ"
    done
}

# After a run: no process it started is left behind. Those found fail the
# check and are ended.
check_nothing_left() {
    local left pid n
    left=$(marked_processes)
    [ -z "$left" ] && {
        pass "no process is left behind"
        return
    }
    fail "no process is left behind" "$(for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null; echo -n '; '; done)"
    for pid in $left; do kill "$pid" 2>/dev/null; done
    n=30
    while ((n-- > 0)) && [ -n "$(marked_processes)" ]; do sleep 0.1; done
    for pid in $(marked_processes); do kill -9 "$pid" 2>/dev/null; done
}

# The program, started from a fresh copy of the built program folder, which is
# also its work folder.
start_app() {
    APP_DIR=$(mktemp -d "$WORK_ROOT/run.XXXXXX")
    cp -a "$PROGRAM_DIR/." "$APP_DIR/"
    rm -f "$APP_DIR"/*.DAT "$APP_DIR"/*.dat "$APP_DIR"/*.TZL "$APP_DIR"/*.tzl "$APP_DIR"/.trazalin*
    APP_LOG="$LOGS/app-$RUN_TAG-$CASE.log"
    (cd "$APP_DIR" && exec ./trazalin >"$APP_LOG" 2>&1) &
    APP_PID=$!
    # (A build with the sanitizers starts slowly on a busy machine.)
    wait_for 40 main_windows_shown
}

# Whether the program's log holds a report of the address or undefined-behaviour
# sanitizer (a build with them).
sanitizer_report() { grep -qE '^(==[0-9]+==ERROR: AddressSanitizer|.*: runtime error: )' "$APP_LOG" 2>/dev/null; }

app_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

stop_app() {
    stop_pid "$APP_PID"
    APP_PID=""
}

# Every top-level window of the program, bottom to top, as the X server stacks
# them (the window manager's frames stand for their clients): for each window
# of the root, the first of the program's windows at or below it. One look at
# the whole tree, since a poll asks this many times a second. With
# "--onlyvisible", the viewable ones alone (the program keeps many windows
# made and unmapped: each would cost a look of its own).
app_windows() {
    local ids
    ids=" $(xdotool search ${1:+"$1"} --pid "$APP_PID" 2>/dev/null | while read -r d; do printf '0x%x ' "$d"; done)"
    [ "$ids" = " " ] && return 0
    # xwininfo lists the top-most child first, each level indented further.
    xwininfo -root -tree 2>/dev/null | awk -v ids="$ids" '
        match($0, /^ *0x[0-9a-f]+/) {
            indent = index($0, "0x")
            if (top == "") top = indent
            if (indent == top) found[++n] = ""
            if (n && found[n] == "" && index(ids, " " $1 " ")) found[n] = $1
        }
        END { for (i = n; i >= 1; i--) if (found[i] != "") print found[i] }'
}

# (The helpers that a poll calls read what the X tools print with the shell's
# own matching: on a busy machine every process started costs a poll time.)
viewable() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Map State: IsViewable"* ]]; }

override_redirect() { [[ $(xwininfo -id "$1" 2>/dev/null) == *"Override Redirect State: yes"* ]]; }

win_name() {
    local re='^[^=]*= "(.*)"$'
    [[ $(xprop -id "$1" _NET_WM_NAME 2>/dev/null) =~ $re ]] && printf '%s\n' "${BASH_REMATCH[1]}"
    return 0
}

win_type() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/.* = //p'; }

# The program's shown windows with a frame of their own (no menus or tips), bottom to top.
shown_windows() {
    local w
    for w in $(app_windows --onlyvisible); do
        if [[ $(xprop -id "$w" WM_STATE 2>/dev/null) == *"window state: Normal"* ]]; then
            printf '%s\n' "$w"
            continue
        fi
        # Without a window manager nothing sets WM_STATE: every mapped window counts.
        [ "$WM_NAME" = none ] && ! override_redirect "$w" && printf '%s\n' "$w"
    done
}

# A shown window by its exact title.
window_named() {
    local w
    for w in $(shown_windows); do
        [ "$(win_name "$w")" = "$1" ] && {
            printf '%s' "$w"
            return 0
        }
    done
    return 1
}

# A shown window whose title starts (prefix) or ends (suffix) with the text.
window_titled() {
    local where=$1 text=$2 w n
    for w in $(shown_windows); do
        n=$(win_name "$w")
        case $where in
            prefix) [ "${n#"$text"}" != "$n" ] ;;
            suffix) [ "${n%"$text"}" != "$n" ] ;;
            *) false ;;
        esac && {
            printf '%s' "$w"
            return 0
        }
    done
    return 1
}
window_named_prefix() { window_titled prefix "$1"; }

# The tool window: untitled (the program's name), owned by the canvas window.
utility_window() {
    local w
    for w in $(app_windows); do
        [ "$(win_name "$w")" = trazalin ] && xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && {
            printf '%s' "$w"
            return 0
        }
    done
    return 1
}

main_windows_shown() {
    MENUPRI=$(window_named TRAZALIN) && MESA=$(window_named_prefix "Project ->") && UTILES=$(utility_window) &&
        viewable "$UTILES"
}

# Client area: x y width height, on the screen.
client_geometry() {
    local info x="" y="" w="" h=""
    info=$(xwininfo -id "$1" 2>/dev/null)
    [[ $info =~ Absolute\ upper-left\ X:\ +(-?[0-9]+) ]] && x=${BASH_REMATCH[1]}
    [[ $info =~ Absolute\ upper-left\ Y:\ +(-?[0-9]+) ]] && y=${BASH_REMATCH[1]}
    [[ $info =~ [[:space:]]Width:\ +([0-9]+) ]] && w=${BASH_REMATCH[1]}
    [[ $info =~ [[:space:]]Height:\ +([0-9]+) ]] && h=${BASH_REMATCH[1]}
    echo "$x" "$y" "$w" "$h"
}

# The child of the root that holds a window: the window manager's frame, or
# the window itself.
root_child() {
    local w=$1 parent root
    # (xwininfo without a window waits for one to be clicked.)
    [ -n "$w" ] || return 1
    root=$(xwininfo -root 2>/dev/null | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    while :; do
        parent=$(xwininfo -tree -id "$w" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        [ -n "$parent" ] || return 1
        [ "$((parent))" = "$((root))" ] && break
        w=$parent
    done
    printf '0x%x' "$((w))"
}

# Outer frame: the client area and the window manager's frame extents; under
# a window manager that tells none (twm, i3), its frame window with its border.
outer_geometry() {
    local x y w h l=0 r=0 t=0 b=0 ext top bw
    read -r x y w h < <(client_geometry "$1")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
    if [[ $ext =~ \ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]]; then
        l=${BASH_REMATCH[1]} r=${BASH_REMATCH[2]} t=${BASH_REMATCH[3]} b=${BASH_REMATCH[4]}
    elif { [ "$WM_NAME" = twm ] || [ "$WM_NAME" = i3 ]; } && top=$(root_child "$1") && [ "$((top))" != "$(($1))" ]; then
        read -r x y w h < <(client_geometry "$top")
        bw=$(xwininfo -id "$top" 2>/dev/null | sed -n 's/^ *Border width: *//p')
        l=${bw:-0} r=${bw:-0} t=${bw:-0} b=${bw:-0}
    fi
    echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

screen_size() { xwininfo -root | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w, h}'; }

# The part of the screen the window manager leaves to windows (its taskbar
# aside): x y width height. A window manager that tells none (awesome) leaves
# the screen but for the edges its panels keep (their struts; one screen).
work_area() {
    local a sw sh w s l=0 r=0 t=0 b=0
    a=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ,)
    if [ -n "$a" ]; then echo "$a"; return; fi
    read -r sw sh < <(screen_size)
    for w in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        s=$(xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ,)
        [ -n "$s" ] || s=$(xprop -id "$w" _NET_WM_STRUT 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f1-4 | tr -d ,)
        [ -n "$s" ] || continue
        read -r -a s <<<"$s"
        [ "${s[0]}" -gt "$l" ] && l=${s[0]}
        [ "${s[1]}" -gt "$r" ] && r=${s[1]}
        [ "${s[2]}" -gt "$t" ] && t=${s[2]}
        [ "${s[3]}" -gt "$b" ] && b=${s[3]}
    done
    echo "$l" "$t" $((sw - l - r)) $((sh - t - b))
}

# Whether a window's outer frame lies wholly on the screen.
on_screen() {
    local x y w h sw sh
    read -r x y w h < <(outer_geometry "$1")
    read -r sw sh < <(screen_size)
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}

# The place of each window given among the shown ones, bottom to top (-1 for
# one not shown), read from one look at the windows.
stack_places() {
    local -a order
    local w i place
    mapfile -t order < <(shown_windows)
    for w in "$@"; do
        place=-1
        for i in "${!order[@]}"; do [ "${order[$i]}" = "$w" ] && place=$i; done
        printf '%s\n' "$place"
    done
}

# Whether the windows given are all shown and stand in that order, bottom to top.
stacked() {
    local last=-1 place
    for place in $(stack_places "$@"); do
        [ "$place" -gt "$last" ] || return 1
        last=$place
    done
}

# Whether window $1 stands above each of the other windows given.
over_all() {
    local -a places
    mapfile -t places < <(stack_places "$@")
    local p
    for p in "${places[@]:1}"; do
        [ "$p" -ge 0 ] && [ "${places[0]}" -gt "$p" ] || return 1
    done
}

# Whether window $1 stands above window $2.
above() { over_all "$1" "$2"; }

# Whether nothing of the program stands over any part of the rectangle x y w h.
uncovered() {
    local win=$1 x=$2 y=$3 w=$4 h=$5 seen=0 o ox oy ow oh
    for o in $(shown_windows); do
        if [ "$o" = "$win" ]; then
            seen=1
            continue
        fi
        [ "$seen" = 1 ] || continue
        read -r ox oy ow oh < <(outer_geometry "$o")
        if [ $((ox < x + w)) = 1 ] && [ $((x < ox + ow)) = 1 ] && [ $((oy < y + h)) = 1 ] && [ $((y < oy + oh)) = 1 ]; then
            return 1
        fi
    done
    [ "$seen" = 1 ]
}

# Whether nothing of the program stands over the main window.
strip_uncovered() {
    local x y w h
    read -r x y w h < <(outer_geometry "$MENUPRI")
    uncovered "$MENUPRI" "$x" "$y" "$w" "$h"
}

# Whether the window manager iconifies a window at the program's request: a
# tiling one (i3) has nothing to iconify to.
wm_iconifies() { [ "$WM_NAME" != none ] && [ "$WM_NAME" != i3 ]; }

# Metacity (and marco and mutter, which grew from it) raises a window's owner with it: with a window that the canvas
# window owns in front (the instruction editor), the canvas window stands in
# front of the strip, though below it on the screen.
wm_raises_owners() { [ "$WM_NAME" = metacity ] || [ "$WM_NAME" = marco ] || [ "$WM_NAME" = mutter ]; }

# Pixels of the screen's rectangle x y w h near a colour (#rrggbb).
count_colour() {
    local x=$1 y=$2 w=$3 h=$4 colour=$5 fuzz=${6:-30} shot
    shot="$WORK_ROOT/crop.png"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot" >/dev/null 2>&1 || {
        echo 0
        return
    }
    convert "$shot" -fuzz "$fuzz%" -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -colorspace Gray -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

# Real input: the pointer moves, then the button goes down and up.
click_at() {
    # (--sync would wait for a motion that never comes when the pointer is there already.)
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click "${3:-1}"
}

# A click at a point of a window's client area.
click_in() {
    local x y w h
    read -r x y w h < <(client_geometry "$1")
    click_at $((x + $2)) $((y + $3)) "${4:-1}"
}

# What a click on a window's taskbar entry does: the window manager activates
# (and restores) it; without one, or under one without the standard request
# (twm), the window is mapped, raised and given the focus.
activate_window() {
    if [ "$WM_NAME" = none ] || [ "$WM_NAME" = twm ]; then
        xdotool windowmap "$1" windowraise "$1" windowfocus "$1" 2>/dev/null
    else
        xdotool windowactivate "$1" 2>/dev/null
    fi
}

keys() { xdotool key --delay 60 "$@"; }

# The menu strip's first title, File, is clicked, which opens its menu; the
# keys then walk to the wanted menu (Right: the next menu, whose first item is
# then highlighted) and to its item, counted from 1, which Return chooses.
# Fails the journey's check at once when the menu does not open.
menu() {
    local rights=$1 item=$2 k=() i downs
    click_in "$MENUPRI" 12 10
    # A menu that does not open fails at once, not at the check after it.
    wait_for 3 popup_shown || {
        fail "a click on the menu strip opens the File menu"
        return 1
    }
    sleep 0.2
    downs=$item
    [ "$rights" -gt 0 ] && downs=$((item - 1))
    for ((i = 0; i < rights; i++)); do k+=(Right); done
    for ((i = 0; i < downs; i++)); do k+=(Down); done
    [ ${#k[@]} -gt 0 ] && keys "${k[@]}"
    keys Return
}

# Whether a window of the program that has no frame (a menu) is shown.
popup_shown() {
    local w
    for w in $(app_windows --onlyvisible); do
        override_redirect "$w" && return 0
    done
    return 1
}
