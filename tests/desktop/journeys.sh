# The journeys of the desktop test, each on a freshly started program (MENUPRI,
# MESA and UTILES hold the three windows). Sourced by scripts/desktop-test.sh.

ALL_JOURNEYS="code tutorial conversion files minimize exit"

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
main_strip() { [ "$(main_height)" -le 70 ]; }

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
    menu 2 2
    check "Windows > Code makes the main window as high as the screen" wait_for 5 main_enlarged
    sleep 1
    check "the code view stays up after the menu has closed" main_enlarged
    local x y w h
    read -r x y w h < <(outer_geometry "$MENUPRI")
    check "nothing stands over the enlarged main window" uncovered "$MENUPRI" "$x" "$y" "$w" "$h"
    check "the code list's first line is visible" code_first_line_shown

    # Activating another window and the main window again returns it to the strip.
    activate_window "$MESA"
    sleep 0.5
    activate_window "$MENUPRI"
    check "activating the main window again returns it to the strip" wait_for 5 main_strip
}

journey_tutorial() { :; }
journey_conversion() { :; }
journey_files() { :; }
journey_minimize() { :; }
journey_exit() { :; }
