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

all_hidden() { ! viewable "$MENUPRI" && ! viewable "$MESA" && ! viewable "$UTILES"; }
all_shown() { viewable "$MENUPRI" && viewable "$MESA" && viewable "$UTILES"; }
startup_order() { above "$MENUPRI" "$UTILES" && above "$UTILES" "$MESA"; }

journey_minimize() {
    local x y w h
    click_in "$MENUPRI" $(($(client_geometry "$MENUPRI" | cut -d' ' -f3) - 20)) 10
    sleep 0.3
    keys F2
    check "F2 minimises the three windows" wait_for 5 all_hidden
    # The taskbar's click on the main window's entry.
    activate_window "$MENUPRI"
    check "restoring the main window brings the three back" wait_for 5 all_shown
    sleep 0.5
    check "they stand in the start-up's order: main window, tool window, canvas window" startup_order
    read -r x y w h < <(outer_geometry "$MENUPRI")
    check "nothing stands over the menu strip" uncovered "$MENUPRI" "$x" "$y" "$w" "$h"
}

# Whether a window of the program that has no frame (a menu) is shown.
popup_shown() {
    local w
    for w in $(app_windows); do
        viewable "$w" && override_redirect "$w" && return 0
    done
    return 1
}

fills_screen() {
    local x y w h sw sh
    read -r x y w h < <(outer_geometry "$1")
    read -r sw sh < <(screen_size)
    [ "$x" -le 0 ] && [ "$y" -le 0 ] && [ $((x + w)) -ge "$sw" ] && [ $((y + h)) -ge "$sh" ]
}

gone() { ! xwininfo -id "$1" >/dev/null 2>&1 || ! viewable "$1"; }

journey_tutorial() {
    local demo box
    menu 4 3
    check "Support > Demo in Animation Mode shows the tutorial" wait_for 5 window_named "Demo in Animation Mode"
    demo=$(window_named "Demo in Animation Mode") || return
    check "the tutorial's window fills the screen" fills_screen "$demo"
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

journey_conversion() { :; }
journey_files() { :; }
journey_exit() { :; }
