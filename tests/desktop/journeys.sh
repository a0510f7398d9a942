# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# The journeys of the desktop test, each on a freshly started program (MENUPRI,
# MESA and UTILES hold the three windows). Sourced by scripts/desktop-test.sh.

ALL_JOURNEYS="code editor tutorial conversion files minimize wm_minimize exit"

# The canvas starts 145000 twips left of its window and 36 twips down.
canvas_click() {
    local x y w h
    read -r x y w h < <(client_geometry "$MESA")
    click_at $((x + ($1 - 145000 + 7) / 15)) $((y + (36 + $2 + 7) / 15)) "${3:-1}"
}

# Palette pictures of the tool window, by their place in its client area.
palette() {
    case $1 in
        process) click_in "$UTILES" 21 25 ;;
        while) click_in "$UTILES" 21 145 ;;
    esac
    sleep 0.2
}

file_size() { stat -c %s "$APP_DIR/$1" 2>/dev/null || echo 0; }
grew() { [ "$(file_size "$1")" -gt "$2" ]; }
is_size() { [ "$(file_size "$1")" -eq "$2" ]; }

# The start symbol stands at 150350 twips; a press below it inserts there.
readonly START_X=150350

insert_process_box() {
    local before
    before=$(file_size gener.DAT)
    canvas_click $((START_X + 3000)) 900
    wait_for 5 grew gener.DAT "$before"
}

main_height() {
    local x y w h
    read -r x y w h < <(outer_geometry "$MENUPRI")
    echo "$h"
}
main_enlarged() { [ "$(main_height)" -ge $(($(screen_size | cut -d' ' -f2) - 40)) ]; }
# The strip: 60 pixels high, or as high as the window manager keeps a client
# area under its title bar (KWin keeps it as high as the title bar).
main_strip() {
    local top
    top=$(xprop -id "$MENUPRI" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | cut -d, -f3 | tr -d ' ')
    [ "$(main_height)" -le $((2 * ${top:-0} > 70 ? 2 * ${top:-0} : 70)) ]
}

# Red text on the white code list, where the tool window would stand over it.
code_first_line_shown() {
    local x y w h
    read -r x y w h < <(client_geometry "$MENUPRI")
    [ "$(count_colour $((x + 24)) $((y + 56)) 170 70 '#ff0000')" -gt 15 ] &&
        [ "$(count_colour $((x + 24)) $((y + 56)) 170 70 '#ffffff' 3)" -gt 4000 ]
}

journey_code() {
    local g l
    g=$(file_size gener.DAT)
    palette while
    canvas_click $((START_X + 3000)) 900
    check "a WHILE is inserted below the start symbol" wait_for 5 grew gener.DAT "$g"
    g=$(file_size gener.DAT)
    palette process
    canvas_click $((START_X + 3000)) 2100
    check "a process box is inserted as its body" wait_for 5 grew gener.DAT "$g"
    l=$(file_size LINEA.DAT)
    canvas_click $((START_X - 150)) 1200 3
    check "a right press on the WHILE closes it" wait_for 5 grew LINEA.DAT "$l"

    # The canvas window is the active one; Windows > Code from the menu strip.
    menu 2 2 || return
    check "Windows > Code makes the main window as high as the screen" wait_for 5 main_enlarged
    check "the code view stays up after the menu has closed" holds 2 main_enlarged
    local x y w h
    read -r x y w h < <(outer_geometry "$MENUPRI")
    check "nothing stands over the enlarged main window" uncovered "$MENUPRI" "$x" "$y" "$w" "$h"
    check "the code list's first line is visible" code_first_line_shown

    # Activating another window and the main window again returns it to the strip.
    activate_window "$MESA"
    wait_for 5 above "$MESA" "$MENUPRI"
    activate_window "$MENUPRI"
    check "activating the main window again returns it to the strip" wait_for 5 main_strip
}

# A window manager that composites the screen (mutter) may keep an iconified
# window mapped: the window's state tells it is iconified.
iconic() { [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *"window state: Iconic"* ]]; }
hidden() { ! viewable "$1" || iconic "$1"; }
up() { viewable "$1" && ! iconic "$1"; }
all_hidden() { hidden "$MENUPRI" && hidden "$MESA" && hidden "$UTILES"; }
# The three windows and the one given are all hidden.
all_hidden_with() { all_hidden && hidden "$1"; }
all_shown() { up "$MENUPRI" && up "$MESA" && up "$UTILES"; }
all_shown_with() { all_shown && up "$1"; }
startup_order() { stacked "$MESA" "$UTILES" "$MENUPRI"; }
# The three in the start-up's order, and the one given in front of them.
startup_order_under() { stacked "$MESA" "$UTILES" "$MENUPRI" "$1"; }
# With a window the canvas window owns shown (given): the start-up's order, or
# where the window manager raises the canvas window with it, the tool window
# in front of the canvas window and nothing over the strip.
order_with_owned() {
    if wm_raises_owners; then
        above "$UTILES" "$MESA" && above "$1" "$MESA" && strip_uncovered
    else
        startup_order
    fi
}
order_under_owned() {
    if wm_raises_owners; then order_with_owned "$1" && above "$1" "$UTILES"; else startup_order_under "$1"; fi
}

outer_is() {
    [ "$(outer_geometry "$1")" = "$2" ]
}

journey_editor() {
    local editor x y w h
    insert_process_box
    # A double click on the new box's text opens the instruction editor.
    canvas_click "$START_X" 960
    xdotool click --repeat 2 --delay 80 1
    check "a double click on a box's text opens the editor" wait_for 5 window_named Code
    editor=$(window_named Code) || return
    # 5550 x 4020 twips at 1095, 1485, outer frame (without a frame, the window itself).
    check "the editor's outer frame is 370 x 268 at 73, 99" wait_for 3 outer_is "$editor" "73 99 370 268"
    read -r x y w h < <(outer_geometry "$editor")
    check "nothing of the program stands over the editor" uncovered "$editor" "$x" "$y" "$w" "$h"
    # The buttons stand whole above the client area's foot: Accept's lower part takes a click.
    screenshot "$SIZE-$WM_NAME-editor" >/dev/null
    read -r x y w h < <(client_geometry "$editor")
    click_in "$editor" 105 $((h - 8 < 250 ? h - 8 : 250))
    check "Accept, pressed near its foot, closes the editor" wait_for 3 no_window_named Code
}

no_window_named() { ! window_named "$1" >/dev/null; }

journey_minimize() {
    click_in "$MENUPRI" $(($(client_geometry "$MENUPRI" | cut -d' ' -f3) - 20)) 10
    wait_for 5 has_focus "$MENUPRI"
    keys F2
    if [ "$WM_NAME" = none ]; then
        # Without a window manager nothing iconifies a window, and there is no
        # taskbar: only the tool window, which the program hides itself, goes;
        # the focus then moves to the canvas window and back to the main window.
        check "F2 hides the tool window" wait_for 5 hidden "$UTILES"
        activate_window "$MESA"
        wait_for 5 has_focus "$MESA"
    elif ! wm_iconifies; then
        # A window manager that iconifies nothing leaves the three windows
        # shown, the tool window with them: none is hidden with no way back.
        check "F2 leaves the three windows shown" holds 1 all_shown
        check "and the main window with the keyboard" has_focus "$MENUPRI"
    else
        check "F2 minimises the three windows" wait_for 5 all_hidden
    fi
    # The taskbar's click on the main window's entry.
    activate_window "$MENUPRI"
    check "restoring the main window brings the three back" wait_for 5 all_shown
    check "they stand in the start-up's order: main window, tool window, canvas window" wait_for 5 startup_order
    # (Read again at each try: a window manager may still be moving a window
    # as the order settles.)
    check "nothing stands over the menu strip" wait_for 5 strip_uncovered
}

# The window manager's own minimise (its title-bar button or window list) on the
# canvas window and on the instruction editor: the program minimises together
# and the main window's taskbar entry brings every window back.
journey_wm_minimize() {
    local editor
    insert_process_box
    canvas_click "$START_X" 960
    xdotool click --repeat 2 --delay 80 1
    wait_for 5 window_named Code >/dev/null || {
        fail "a double click on a box's text opens the editor"
        return
    }
    editor=$(window_named Code)
    xdotool windowminimize "$MESA"
    check "minimising the canvas window minimises the program" wait_for 5 all_hidden
    activate_window "$MENUPRI"
    check "the main window's taskbar entry brings the three back" wait_for 5 all_shown
    check "and the editor" wait_for 5 up "$editor"
    check "they stand in the start-up's order" wait_for 5 order_with_owned "$editor"
    # A window manager may offer no minimise of a window that belongs to
    # another (mutter): the editor then goes only with the program.
    if ! xprop -id "$editor" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q _NET_WM_ACTION_MINIMIZE; then
        log "  ($CASE: $WM_NAME offers no minimise of the editor)"
        return
    fi
    xdotool windowminimize "$editor"
    check "minimising the editor minimises the program" wait_for 5 all_hidden_with "$editor"
    activate_window "$MENUPRI"
    check "the main window's taskbar entry brings the three and the editor back" \
        wait_for 5 all_shown_with "$editor"
    check "they stand in the start-up's order again, the editor in front" \
        wait_for 5 order_under_owned "$editor"
}

# Whether a window fills the work area (maximised: the screen but for the
# window manager's panels).
fills_work_area() {
    local x y w h ax ay aw ah
    read -r x y w h < <(outer_geometry "$1")
    read -r ax ay aw ah < <(work_area)
    [ "$x" -le "$ax" ] && [ "$y" -le "$ay" ] && [ $((x + w)) -ge $((ax + aw)) ] && [ $((y + h)) -ge $((ay + ah)) ]
}

gone() { ! xwininfo -id "$1" >/dev/null 2>&1 || ! viewable "$1"; }

journey_tutorial() {
    local demo box
    menu 4 3 || return
    check "Support > Demo in Animation Mode shows the tutorial" wait_for 5 window_named "Demo in Animation Mode"
    demo=$(window_named "Demo in Animation Mode") || return
    check "the tutorial's window fills the work area" wait_for 5 fills_work_area "$demo"
    click_in "$demo" 600 400
    check "the script ends with the End Demo box" wait_for 60 window_named Trazalin
    box=$(window_named Trazalin) || return
    check "the End Demo box is wholly on the screen" on_screen "$box"
    keys Return
    check "Return closes the End Demo box" wait_for 5 gone "$box"
    check "the tutorial's window goes when the script has ended" wait_for 5 gone "$demo"
    click_in "$MENUPRI" 12 10
    check "the File menu opens afterwards" wait_for 5 popup_shown
    keys Escape
}

# The width in pixels of a window title as the window manager's title font draws it.
title_text_width() {
    convert -font "${TITLE_FONT:-DejaVu-Sans-Bold}" -pointsize 8 -density 96 label:"$1" -format '%w' info: 2>/dev/null ||
        echo 0
}

# A window of the program shown by its exact title, its caption on the screen,
# movable by a drag of its title bar.
caption_visible() {
    local x y w h cy
    read -r x y w h < <(outer_geometry "$1")
    read -r _ cy _ _ < <(client_geometry "$1")
    # Without a window manager no window has a caption.
    [ "$WM_NAME" = none ] || [ "$cy" -gt "$y" ] || return 1
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && on_screen "$1"
}

moved_by_title_drag() {
    local win=$1 x y w h cx cy nx ny
    read -r x y w h < <(outer_geometry "$win")
    read -r cx cy _ _ < <(client_geometry "$win")
    [ "$WM_NAME" = none ] && return 0
    xdotool mousemove --sync $((x + w / 2)) $(((y + cy) / 2)) mousedown 1
    for step in 10 20 30 40; do
        sleep 0.1
        xdotool mousemove --sync $((x + w / 2 - step)) $(((y + cy) / 2 + step))
    done
    sleep 0.1
    xdotool mouseup 1
    wait_for 3 moved_from "$win" "$x" "$y"
}

# Whether a window's outer frame no longer stands at x y.
moved_from() {
    local nx ny
    read -r nx ny _ _ < <(outer_geometry "$1")
    [ "$nx" -ne "$2" ] || [ "$ny" -ne "$3" ]
}

box_shows_whole_title() {
    local box=$1 title x y w h need
    title=$(win_name "$box")
    read -r x y w h < <(outer_geometry "$box")
    # The title bar also holds the window's icon and its buttons.
    need=$(($(title_text_width "$title") + 84))
    [ "$w" -ge "$need" ] || {
        log "       the box is $w pixels wide; its title needs $need" >&2
        return 1
    }
}

journey_conversion() {
    local src box title processed
    click_in "$UTILES" 146 471
    check "Convert shows the source text window" wait_for 5 window_named "Source text to convert flow chart"
    src=$(window_named "Source text to convert flow chart") || return
    check "the source text window is wholly on the screen with its caption" caption_visible "$src"
    check "the source text window moves by its title bar" moved_by_title_drag "$src"
    click_in "$src" 60 60
    xdotool type --delay 30 "ELSE"
    click_in "$src" 172 428
    # The run first tells that it saves the diagram to undo it.
    wait_for 5 window_named "Trazalin. Warning" >/dev/null && keys Return
    title="Trying to open an ELSE in enclosed structure or structure not open"
    check "the run stops with a box titled by its reason" wait_for 10 window_named "$title"
    box=$(window_named "$title") || return
    check "the error box is wholly on the screen" on_screen "$box"
    check "the error box is wide enough for its whole title" box_shows_whole_title "$box"
    keys Return
    check "Return closes the error box" wait_for 5 gone "$box"
    check "the processed lines window is shown" wait_for 5 window_named "Processed lines"
    processed=$(window_named "Processed lines") || return
    check "the processed lines window is wholly on the screen with its caption" caption_visible "$processed"
}
project_saved() { [ -s "$APP_DIR/$1" ]; }

# File > Save As, a name typed in the dialog's name box, and its accept button.
save_as() {
    local dialog
    menu 0 4 || return 1
    wait_for 5 window_named Save >/dev/null || return 1
    dialog=$(window_named Save)
    # Keys typed before the dialog has the focus would go to another window.
    wait_for 5 has_focus "$dialog" || return 1
    keys ctrl+a
    xdotool type --delay 20 "$1"
    # Tab order: name, file list, folder list, accept.
    keys Tab Tab Tab space
    # "File saved." stands in front of the dialog until it is answered.
    wait_for 5 window_named Trazalin >/dev/null || return 1
    keys Return
    wait_for 5 gone "$dialog"
}

# File > Open of the first project in the dialog's file list, and the wait
# until "gener.DAT" has the size given.
open_first_project() {
    local dialog
    menu 0 2 || return 1
    wait_for 5 window_named "Input File" >/dev/null || return 1
    dialog=$(window_named "Input File")
    # Input before the dialog has the focus would go to another window.
    wait_for 5 has_focus "$dialog"
    # The project's entry, first in the file list, then the accept button.
    click_in "$dialog" 40 54
    sleep 0.3
    keys Tab Tab space
    wait_for 5 is_size gener.DAT "$1"
}

journey_files() {
    local saved box
    check "the first press on the bare canvas inserts a box" insert_process_box
    check "Save As shows the dialog, and its box tells the file is saved" save_as journey.tzl
    check "Save As writes the project file" wait_for 5 project_saved journey.tzl
    check "the canvas window's caption names the project" wait_for 5 window_named_prefix "Project ->$APP_DIR/journey.tzl"
    saved=$(file_size gener.DAT)

    menu 0 1 || return
    check "New asks first" wait_for 5 window_named "Caution.!"
    box=$(window_named "Caution.!") && keys Return
    check "New empties the diagram" wait_for 5 is_size gener.DAT $((saved / 2))
    check "the caption is Untitled again" wait_for 5 window_named "Project -> Untitled "

    check "Open shows the dialog and reads the project back" open_first_project "$saved"
    check "the caption names the opened project" wait_for 5 window_named_prefix "Project ->$APP_DIR/journey.tzl"
}
app_ended() { ! app_running; }

journey_exit() {
    local box status
    check "the first press on the bare canvas inserts a box" insert_process_box
    menu 0 6 || return
    check "Exit asks whether to save the new diagram" wait_for 5 window_named Trazalin
    box=$(window_named Trazalin) || return
    check "the question box is wholly on the screen" on_screen "$box"
    # The box's buttons are Yes, No and Cancel; the No button's key.
    keys n
    check "No ends the program" wait_for 10 app_ended
    wait "$APP_PID" 2>/dev/null
    status=$?
    check "the program ends with exit code 0" test "$status" -eq 0
    APP_PID=""
}
