# shellcheck shell=bash
# shellcheck disable=SC2034  # ALL_JOURNEYS is read by scripts/desktop-test.sh
# Journeys of what the canvas window shows of a chart taller than the canvas:
# the element a listed line leads to, and a tall chart opened from its file.
# Sourced by scripts/desktop-test.sh after journeys.sh and journeys-input.sh,
# whose helpers they use.

ALL_JOURNEYS+=" tallchart"

# The last line of the code list: its distance from the tool window's client
# top, found as the foot of the list's text.
last_listed_line_y() {
    local x y w h box
    read -r x y w h < <(client_geometry "$UTILES")
    import -window root -crop "120x250+$((x + 50))+$((y + 12))" +repage "$WORK_ROOT/list.png" >/dev/null 2>&1
    box=$(convert "$WORK_ROOT/list.png" -fuzz 30% -trim -format '%h %Y' info: 2>/dev/null) || return 1
    read -r h y <<<"$box"
    [ -n "$h" ] && echo $((12 + ${y#+} + h - 4))
}

# Light pixels (the box, its white frame, the steppers) in a rectangle of the
# canvas window's client area, which is black wherever the canvas does not lie.
light_in_canvas_window() {
    local x y w h
    read -r x y w h < <(client_geometry "$MESA")
    [ "$(count_colour $((x + $1)) $((y + $2)) "$3" "$4" '#ffffff' 25)" -gt "$5" ]
}

# The box a listed line leads to lies 1000 twips (67 pixels) below the window's
# top edge and keeps its place across, 340 pixels from the left edge.
framed_box_shown() { light_in_canvas_window 330 55 60 60 150; }
# The two steppers, 132 and 372 twips below the window's top edge.
steppers_shown() { light_in_canvas_window 570 4 80 50 300; }

# Whether a window's outer frame stands in the middle of the screen, within a
# few pixels: of the part the window manager leaves to windows, a taskbar aside.
centred_on_screen() {
    local x y w h ax ay aw ah
    read -r x y w h < <(outer_geometry "$1")
    read -r ax ay aw ah < <(work_area)
    [ $(((2 * (x - ax) + w - aw) ** 2)) -le 100 ] && [ $(((2 * (y - ay) + h - ah) ** 2)) -le 100 ]
}

journey_tallchart() {
    local y box saved empty
    empty=$(file_size gener.DAT)
    # Twenty boxes, each pressed in under the last: the chart reaches far below
    # the canvas as it was at start and below the window.
    insert_boxes 20 || return
    pass "a chart of twenty boxes is pressed in"

    # Encode lists the chart; a press on the last line goes to the last box.
    click_in "$UTILES" 160 309
    wait_for 5 last_listed_line_y >/dev/null || {
        fail "Encode lists the chart"
        return
    }
    y=$(last_listed_line_y)
    click_in "$UTILES" 60 "$y"
    check "the listed line's box shows framed at the window's top" wait_for 5 framed_box_shown
    check "the steppers show beside it" wait_for 5 steppers_shown

    # The chart saved, a new diagram, and the chart opened again.
    check "Save As writes the chart" save_as tall.tzl
    saved=$(file_size gener.DAT)
    menu 0 1 || return
    check "New asks first" wait_for 5 window_named "Caution.!"
    box=$(window_named "Caution.!") || return
    check "the question stands in the middle of the screen" wait_for 3 centred_on_screen "$box"
    keys Return
    check "New empties the diagram" wait_for 5 is_size gener.DAT "$empty"
    check "the canvas shows nothing below the start symbol" lower_chart_hidden
    check "Open reads the tall chart back" open_first_project "$saved"
    # The canvas window is not clicked: the canvas has grown with the chart.
    check "the chart's lower part shows as it is read" wait_for 5 lower_chart_shown
}
