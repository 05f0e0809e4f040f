# A first start fills the screen; leaving the maximized state (the title
# bar's middle button) puts the window on the screen, title bar and whole
# toolbar shown, not at the top left with the title bar above the screen.
start_program
focus_main "Quill::MIZ"
id=$(window_named "Quill::MIZ")
sleep 0.5
xdotool mousemove 1253 9 click 1
wait_until -t 10 sh -c "xdotool getwindowgeometry '$id' | grep -q 'Geometry: [0-9]*x[0-5][0-9][0-9]\$'" \
  || fail "the window stayed maximized: $(xdotool getwindowgeometry "$id" | tr '\n' ' ')"
eval "$(xdotool getwindowgeometry --shell "$id")"
# X and Y are the client area's place; the title bar lies above it.
[ "$Y" -ge 20 ] || fail "the title bar is above the screen (client area at $X,$Y)"
[ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] || fail "the window leaves the screen: $X,$Y ${WIDTH}x$HEIGHT"
[ "$WIDTH" -ge 800 ] || fail "the window is $WIDTH pixels wide"
press alt+F4
expect_exit "$QUILL_PID" 0
