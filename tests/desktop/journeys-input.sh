# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# Journeys of where the user's input lands: a click on a tall chart's grown
# canvas, the keyboard with the instruction editor open, and the condition
# input box on a caption read back from its record. Sourced by
# scripts/desktop-test.sh after journeys.sh, whose helpers they use.

ALL_JOURNEYS+=" below editorkeys editorpress inputbox"

# The screen point of a canvas point given in twips (see canvas_click).
canvas_point() {
    local x y w h
    read -r x y w h < <(client_geometry "$MESA")
    echo $((x + ($1 - 145000 + 7) / 15)) $((y + (36 + $2 + 7) / 15))
}

# A double click of the left button at a canvas point.
canvas_double_click() {
    local x y
    read -r x y < <(canvas_point "$1" "$2")
    xdotool mousemove "$x" "$y"
    sleep 0.1
    xdotool click --repeat 2 --delay 80 1
}

# A press on the bare canvas at a point in twips, and the wait for the element
# it inserts.
insert_at() {
    local g
    g=$(file_size gener.DAT)
    canvas_click "$1" "$2"
    wait_for 5 grew gener.DAT "$g"
}

# Whether the window has the keyboard focus.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(($1))" ]; }

# A shown window whose title ends with the given text.
window_ending() { window_titled suffix "$1"; }

# The chart's connector lines (green) in the band of the canvas window just
# below where the canvas ends at start (9036 twips, 602 pixels, from the top),
# around the chart's column.
lower_chart_shown() {
    local x y w h
    read -r x y w h < <(client_geometry "$MESA")
    [ "$(count_colour $((x + 340)) $((y + 606)) 36 60 '#00ff00' 10)" -gt 10 ]
}

lower_chart_hidden() { ! lower_chart_shown; }

# Boxes pressed in one under the other from the start symbol, as many as
# given; a box not inserted fails the journey's check.
insert_boxes() {
    local i
    for i in $(seq "$1"); do
        # Each press a little beside the last, so that two are never a double click.
        insert_at $((START_X + 3000 + i % 2 * 900)) 900 || {
            fail "box $i of the tall chart is inserted"
            return 1
        }
    done
}

journey_below() {
    local g mw
    # Fifteen boxes from the start symbol, each pressed in under the last: the
    # chart reaches below the canvas as it was at start, and the canvas grows
    # with it while the canvas window stays active.
    insert_boxes 15 || return
    pass "a chart of fifteen boxes is pressed in"
    check "its lower boxes show at once: the canvas has grown with the chart" wait_for 5 lower_chart_shown
    # The main window takes the activation (a click on its strip's empty end).
    mw=$(client_geometry "$MENUPRI" | cut -d' ' -f3)
    click_in "$MENUPRI" $((mw - 20)) 10
    check "a click on the strip activates the main window" wait_for 5 focused "$MENUPRI"

    # A click on the canvas window, right of the tool window, where the canvas
    # now lies below its first end: the press that activates the window lands
    # on the canvas and inserts one box.
    g=$(file_size gener.DAT)
    click_in "$MESA" 600 640
    check "a click on the grown canvas inserts one box" wait_for 5 is_size gener.DAT $((g + 73))
    check "the chart still shows below the canvas's first end" lower_chart_shown
}

# The box's text typed in the editor as it opens, a space among it: the keys
# land in the text (a space on Accept would close the editor with the text half
# typed), and Accept stores it.
journey_editorkeys() {
    local editor x y w h
    insert_process_box
    canvas_double_click "$START_X" 960
    check "a double click on a box's text opens the editor" wait_for 5 window_named Code
    editor=$(window_named Code) || return
    check "the editor takes the keyboard as it opens" wait_for 5 focused "$editor"
    keys ctrl+a
    xdotool type --delay 30 "total = 42"
    check "the typed text goes into the editor, which stays open" holds 1 window_named Code
    read -r x y w h < <(client_geometry "$editor")
    click_in "$editor" 105 $((h - 8 < 250 ? h - 8 : 250))
    check "Accept closes the editor" wait_for 5 no_window_named Code
    check "the typed text is stored in the box's record" wait_for 5 grep -qa "total = 42" "$APP_DIR/TRABAJ.DAT"
}

journey_editorpress() {
    local editor g
    insert_process_box
    canvas_double_click "$START_X" 960
    check "a double click on a box's text opens the editor" wait_for 5 window_named Code
    editor=$(window_named Code) || return
    check "the editor takes the keyboard as it opens" wait_for 5 focused "$editor"
    keys ctrl+a
    xdotool type --delay 30 "x = 1"
    # A press on the bare canvas while the editor is open inserts nothing and
    # gives the editor the keyboard, with the focus on Accept.
    g=$(file_size gener.DAT)
    canvas_click $((START_X + 3000)) 3000
    check "a press on the canvas gives the editor the keyboard" wait_for 5 focused "$editor"
    check "the press inserts nothing" is_size gener.DAT "$g"
    keys Return
    check "Return presses Accept: the editor closes" wait_for 5 no_window_named Code
    check "the typed text is stored in the box's record" wait_for 5 grep -qa "x = 1" "$APP_DIR/TRABAJ.DAT"
}

journey_inputbox() {
    local g box
    palette while
    check "a WHILE is inserted below the start symbol" insert_at $((START_X + 3000)) 900
    g=$(file_size gener.DAT)
    palette process
    check "a process box is inserted as its body" insert_at $((START_X + 3000)) 2100
    # Edit > Undo reads the chart back from the snapshot taken before the box:
    # the WHILE's caption "Ask" now holds its record's trailing blanks.
    menu 1 1
    check "Undo takes the box back" wait_for 5 is_size gener.DAT "$g"
    canvas_double_click 150300 1000
    check "a double click on the WHILE's caption opens the input box" wait_for 5 window_ending " program line !"
    box=$(window_ending " program line !") || return
    screenshot "$SIZE-$WM_NAME-inputbox" >/dev/null
    # The whole text is selected with the text cursor on its first character:
    # Shift+Right leaves "A" out of the selection, which the typed "Z" replaces.
    # (With the cursor at the text's end, Shift+Right does nothing and "Z"
    # replaces the whole text.)
    keys shift+Right
    xdotool type --delay 30 "Z"
    keys Return
    check "Return closes the input box" wait_for 5 gone "$box"
    check "the box opened on its text's first character: the condition reads \"AZ\"" \
        wait_for 5 grep -qa "AZ    " "$APP_DIR/WHILE.DAT"
}
