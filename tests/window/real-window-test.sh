#!/usr/bin/env bash
# The acceptance walk in a real X window: "zuvex FILE", Enter starts the first hand, Space
# pauses, Home, → five times: the table on the screen equals zuvex-cli's picture at --forward 5.
# Then the window is made as large as the screen and the table must fill its area.
#
#   tests/window/real-window-test.sh BIN_DIR SCORE_FILE
set -euo pipefail
bin="$1"
file="$2"

source "$(dirname "$0")/../../tools/xvfb-session.sh"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A copy of its own, so no settings file of the build is read or written.
cp "$bin/zuvex" "$bin/zuvex.bmp" "$work/"

start_display 1280x1024
unset QT_QPA_PLATFORM

"$work/zuvex" "$file" >"$work/zuvex.log" 2>&1 &
app_pid=$!
find_window || fail "no window"
focus

keys() {
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
}
keys Return space Home Right Right Right Right Right
sleep 0.5

"$bin/zuvex-cli" trace "$file" 1 1 --front 0 --forward 5 --png "$work/cli.png" \
    --sheet "$work/zuvex.bmp" >/dev/null
import -window "$wid" "$work/window.png"
# The four hide-hand boxes are widgets over the table (15 x 17 at these table points less 2):
# not part of the drawn picture, so both sides leave them out.
boxes=()
for p in 153,379 552,359 460,43 59,54; do
    x=$((${p%,*} - 2))
    y=$((${p#*,} - 2))
    boxes+=(-draw "rectangle $x,$y $((x + 14)),$((y + 16))")
done
convert "$work/window.png" -crop "623x489+2+$((menu + 2))" +repage -fill black "${boxes[@]}" \
    "$work/table.png"
convert "$work/cli.png" -fill black "${boxes[@]}" "$work/cli-masked.png"
diff_pixels="$(compare -metric AE "$work/table.png" "$work/cli-masked.png" null: 2>&1 || true)"
[ "$diff_pixels" = "0" ] || fail "the table differs from zuvex-cli's picture in $diff_pixels pixels"
echo "table after Home and five → equals zuvex-cli trace --forward 5"

# As large as the screen (Xvfb has no window manager to maximise with), moved to its corner
# first: a screenshot holds only what lies on the screen.
xdotool windowmove --sync "$wid" 0 0 2>/dev/null || xdotool windowmove "$wid" 0 0
xdotool windowsize --sync "$wid" 1280 1000 2>/dev/null || xdotool windowsize "$wid" 1280 1000
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" -ge 1200 ] || fail "the window did not grow (width $WIDTH)"
import -window "$wid" "$work/large.png"
# The table's area: the client under the menu bar less the 96 pixels of bars, less its frame.
area_w=$((WIDTH - 4))
area_h=$((HEIGHT - menu - 96 - 4))
read -r scaled_w scaled_h < <(awk -v w="$area_w" -v h="$area_h" 'BEGIN {
    s = w / 623; if (h / 489 < s) s = h / 489; printf "%d %d\n", 623 * s, 489 * s }')
[ "$scaled_w" -ge 1000 ] || fail "the table was not scaled up ($scaled_w wide)"
# The scaled picture is the CLI's picture made as large: compare at the CLI's size.
left=$(((area_w - scaled_w) / 2 + 2))
top=$(((area_h - scaled_h) / 2 + 2 + menu))
convert "$work/large.png" -crop "${scaled_w}x${scaled_h}+${left}+${top}" +repage \
    -resize 623x489! "$work/large-table.png"
rmse="$(compare -metric RMSE "$work/large-table.png" "$work/cli.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.08) }' || fail "the large table does not show the picture (RMSE $rmse)"
echo "the window grew to ${WIDTH}x${HEIGHT}; the table fills it at ${scaled_w}x${scaled_h} (RMSE $rmse)"
