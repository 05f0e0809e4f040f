# Files dragged from another program onto an open, maximized article are
# opened; they are not pasted into the text as their names.
printf 'begin\n' > a.miz
printf 'environ\n' > b.miz
printf 'environ\n' > c.miz
start_program a.miz
main=$(window_named "Quill::MIZ .*a\.miz")
focus_main "Quill::MIZ .*a\.miz"
"$QUILL_DRAG_SOURCE" b.miz c.miz > "$SANDBOX/drag.log" 2>&1 &
echo $! >> "$SANDBOX/pids"
source=$(window_named "drag source")
# Press on the source, move over the article's text in steps, release.
xdotool mousemove --window "$source" 60 40 mousedown 1
sleep 0.3
for x in 200 300 400 500; do
  xdotool mousemove --window "$main" "$x" 300
  sleep 0.15
done
xdotool mouseup 1
wait_until grep -q "drop accepted" "$SANDBOX/drag.log" || fail "the drop was refused: $(cat "$SANDBOX/drag.log")"
wait_until xdotool search --onlyvisible --name "Quill::MIZ .*c\.miz" || fail "c.miz was not opened"
focus_main "Quill::MIZ .*c\.miz"
# Both are open now: the Window list shows three.
press alt+0
wait_active "Window list" || fail "no window list"
press Escape
# Back to the article the files were dropped on: its text is as it was.
for _ in 1 2 3; do
  active_title | grep -q 'a\.miz' && break
  press ctrl+Tab
done
wait_active "Quill::MIZ .*a\.miz" || fail "a.miz is gone"
press ctrl+s
expect_file a.miz 'begin\n'
