# Sourced by the scripts that run zuvex in an X display of their own (tools/screenshots.sh,
# tools/screenshot-stats.sh, tests/window/real-window-test.sh). Gives them a temporary folder
# $work and, at exit, stops the program they started ($app_pid) and the display, and removes the
# folder.
#   start_display WIDTHxHEIGHT   starts Xvfb on a free display number (it tells the number
#                                through a pipe) and exports DISPLAY and XDG_RUNTIME_DIR
#   find_window                  waits (30 s at most) for zuvex's main window: sets $wid, its
#                                $WIDTH and $HEIGHT, and $menu, where its client area starts
#   click X Y                    clicks the main window at client coordinates X, Y
#   focus                        gives the main window the keyboard (a bare X display focuses
#                                nothing by itself)
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_display() {
    local line display_no
    exec 3< <(Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp 2>/dev/null & echo "pid $!")
    read -r line <&3
    xvfb_pid="${line#pid }"
    read -r display_no <&3
    export DISPLAY=":$display_no"
    export XDG_RUNTIME_DIR="$work"
}

find_window() {
    # By class: the caption starts with the file's title, the program's name comes last.
    wid="$(timeout 30 xdotool search --sync --onlyvisible --class zuvex | head -n1)"
    if [ -z "$wid" ]; then
        echo "no zuvex window within 30 s" >&2
        return 1
    fi
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$wid")" # WIDTH, HEIGHT
    menu=$((HEIGHT - 589))                             # the client area (589 high) starts under the menu bar
}

click() {
    xdotool mousemove --window "$wid" "$1" "$(($2 + menu))" click 1
    sleep 0.5
}

focus() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
}
