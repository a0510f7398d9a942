# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# Journeys of the windows the program opens beyond its three: each help page
# and the About box come to the front with the keyboard; the conversion's
# source text and processed lines windows go and come back with Minimize and
# the main window's entry; the Save dialog that Exit's question opens stands
# over the tool window and takes the typed name; and a palette click after a
# press on the canvas reaches the palette. Sourced by scripts/desktop-test.sh
# after journeys.sh, whose helpers they use.

ALL_JOURNEYS+=" helppages helppage restore_conversion exitsave palettepress"

# Whether window $1 stands in front of the program's three windows.
over_three() { over_all "$1" "$MENUPRI" "$MESA" "$UTILES"; }
# In front of the three and with the keyboard.
front_with_keys() { over_three "$1" && has_focus "$1"; }
# And the window manager takes it for the active window.
front_and_active() { front_with_keys "$1" && wm_takes_active "$1"; }

# A window shown by its title comes to the front with the keyboard, and stays
# so; the window is left in OPENED.
OPENED=""
opened_in_front() {
    local what=$1 title=$2
    OPENED=""
    check "$what opens" wait_for 5 window_named "$title"
    OPENED=$(window_named "$title") || return 1
    check "$what stands in front of the program's windows with the keyboard" wait_for 5 front_with_keys "$OPENED"
    check "and stays so" holds 1 front_with_keys "$OPENED"
}

readonly HELP_MENU="Help. Trazalin 0.6.0"

# Support > Help, the pages of the topics given (counted from 0) each opened
# from the help menu and closed by its Back button, the menu's Exit, and the
# About box: each comes to the front with the keyboard.
help_pages() {
    local topic page menu_window
    # The help menu's topic buttons (in its client area), each page's title and
    # its "Back to Help menu" button.
    local -a tx=(276 276 276 276) ty=(112 152 192 228)
    local -a titles=("Create a new flowchart" "See the code of the flowchart" "Convert" "Council")
    local -a bx=(308 224 288 304) by=(648 600 600 412)
    # The canvas window is clicked first, so that the strip's click that opens the menu activates the main window.
    click_in "$MESA" 700 400
    wait_for 5 has_focus "$MESA"
    menu 4 1 || return
    opened_in_front "Support > Help" "$HELP_MENU" || return
    menu_window=$OPENED
    for topic in "$@"; do
        click_in "$menu_window" "${tx[$topic]}" "${ty[$topic]}"
        opened_in_front "the page \"${titles[$topic]}\"" "${titles[$topic]}" || return
        page=$OPENED
        check "the window manager takes the page for the active window" wait_for 5 front_and_active "$page"
        [ "$topic" = "$1" ] && screenshot "$RUN_TAG-$CASE-page" >/dev/null
        click_in "$page" "${bx[$topic]}" "${by[$topic]}"
        check "its Back to Help menu closes it" wait_for 5 gone "$page"
        opened_in_front "the help menu again" "$HELP_MENU" || return
        menu_window=$OPENED
    done
    # Exit.
    click_in "$menu_window" 268 318
    check "the help menu's Exit closes it" wait_for 5 gone "$menu_window"
    menu 4 2 || return
    opened_in_front "Support > About Trazalin" "About Trazalin" || return
    click_in "$OPENED" 458 198
    check "its OK closes it" wait_for 5 gone "$OPENED"
}

# Every page of the help (nine windows opened), or, where a window manager has
# shown them all in another run, the first alone.
journey_helppages() { help_pages 0 1 2 3; }
journey_helppage() { help_pages 0; }

# The source text window, and then the processed lines window, each through
# Minimize (F2) and the main window's entry.
minimise_and_restore_with() {
    local what=$1 win=$2
    click_in "$MENUPRI" $(($(client_geometry "$MENUPRI" | cut -d' ' -f3) - 20)) 10
    wait_for 5 has_focus "$MENUPRI"
    keys F2
    if wm_iconifies; then
        check "F2 minimises the three windows and the $what window" wait_for 5 all_hidden_with "$win"
    else
        check "F2 leaves the windows shown" holds 1 all_shown_with "$win"
    fi
    activate_window "$MENUPRI"
    check "the main window's entry brings the three and the $what window back" wait_for 5 all_shown_with "$win"
    check "and they stay shown" holds 2 all_shown_with "$win"
    # (A window manager that raises an owner with the window it owns puts the
    # canvas window over the strip, below it on the screen.)
    check "the three stand in the start-up's order" wait_for 5 order_with_owned "$win"
    check "the main window has the keyboard" wait_for 5 has_focus "$MENUPRI"
}

journey_restore_conversion() {
    no_wm_here && return
    local src box title processed
    click_in "$UTILES" 146 471
    opened_in_front "Convert's source text window" "Source text to convert flow chart" || return
    src=$OPENED
    minimise_and_restore_with "source text" "$src"
    # A run that stops at its first line shows the processed lines window.
    click_in "$src" 60 60
    check "a click into it gives it the keyboard" wait_for 5 has_focus "$src"
    xdotool type --delay 30 "ELSE"
    click_in "$src" 172 428
    wait_for 5 window_named "Trazalin. Warning" >/dev/null && keys Return
    title="Trying to open an ELSE in enclosed structure or structure not open"
    check "the run stops with its box" wait_for 10 window_named "$title"
    box=$(window_named "$title") || return
    keys Return
    wait_for 5 gone "$box"
    check "the processed lines window is shown" wait_for 5 window_named "Processed lines"
    processed=$(window_named "Processed lines") || return
    minimise_and_restore_with "processed lines" "$processed"
}

# Exit with a change unsaved, Yes to "Want to save now?": the Save dialog
# stands over the tool window with the keyboard, a click on its name box
# keeps it there, and the typed name is the file saved.
journey_exitsave() {
    local box dialog
    check "the first press on the bare canvas inserts a box" insert_process_box
    # The tool window takes the activation last, as after a palette click.
    click_in "$UTILES" 100 $(($(client_geometry "$UTILES" | cut -d' ' -f4) - 20))
    wait_for 5 has_focus "$UTILES"
    menu 0 6 || return
    check "Exit asks whether to save" wait_for 5 window_named Trazalin
    box=$(window_named Trazalin) || return
    # The box's buttons are Yes, No and Cancel; the Yes button's key.
    keys y
    check "Yes shows the Save dialog" wait_for 5 window_named Save
    dialog=$(window_named Save) || return
    check "the Save dialog stands over the tool and canvas windows" wait_for 5 above_tool_and_canvas "$dialog"
    check "and has the keyboard" wait_for 5 has_focus "$dialog"
    screenshot "$RUN_TAG-$CASE-dialog" >/dev/null
    # A click on the name box, then the name typed over what it holds.
    click_in "$dialog" 60 30
    check "a click on its name box keeps the keyboard in the dialog" holds 1 has_focus "$dialog"
    check "and the dialog over the tool window" above_tool_and_canvas "$dialog"
    keys ctrl+a
    xdotool type --delay 20 "exitname.tzl"
    # Tab order: name, file list, folder list, accept.
    keys Tab Tab Tab space
    check "its box tells the file is saved" wait_for 5 window_named_with_text Trazalin
    keys Return
    check "the program ends" wait_for 10 app_ended
    check "the project is saved under the typed name" project_saved exitname.tzl
    check "and not under the dialog's first name" test ! -e "$APP_DIR/Program1.tzl"
    wait "$APP_PID" 2>/dev/null
    APP_PID=""
}
above_tool_and_canvas() { over_all "$1" "$UTILES" "$MESA"; }

# A press on the canvas, then a click on the palette's WHILE: the click reaches
# the palette (the tool window is not covered) and inserts nothing; the next
# press on the canvas inserts the WHILE.
journey_palettepress() {
    local g w x y ww wh
    check "the first press on the bare canvas inserts a box" insert_process_box
    read -r x y ww wh < <(outer_geometry "$UTILES")
    check "after the press on the canvas the tool window is not covered" wait_for 5 uncovered "$UTILES" "$x" "$y" "$ww" "$wh"
    check "and stays so" holds 1 uncovered "$UTILES" "$x" "$y" "$ww" "$wh"
    g=$(file_size gener.DAT)
    w=$(file_size WHILE.DAT)
    palette while
    screenshot "$RUN_TAG-$CASE-palette" >/dev/null
    check "the palette click inserts nothing on the canvas" holds 1 is_size gener.DAT "$g"
    canvas_click $((START_X + 3900)) 900
    check "the next press on the canvas inserts the WHILE the palette click chose" wait_for 5 grew WHILE.DAT "$w"
}
