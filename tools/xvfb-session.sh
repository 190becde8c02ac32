# Sourced by the scripts that run zuvex in an X display of their own (tools/screenshots.sh,
# tools/screenshot-stats.sh, tests/window/real-window-test.sh). Gives them a temporary folder
# $work and, at exit, stops the program they started ($app_pid) and the display, and removes the
# folder.
#   start_display WIDTHxHEIGHT   starts Xvfb on a free display number (it tells the number
#                                through a pipe) and exports DISPLAY and XDG_RUNTIME_DIR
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
