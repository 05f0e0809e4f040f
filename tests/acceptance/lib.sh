# Helpers of the acceptance scenarios: start the program, wait for its
# windows, give real keys, clicks and drops, and check what is on disk.
# Every scenario runs with "set -e": the first failed check ends it.
set -e
fail() { echo "FAIL ($SCENARIO): $*" >&2; exit 1; }

# Waits until the command succeeds; fails after SECONDS (default 20: a
# loaded machine, a sanitizer build).
wait_until() {
  local seconds=20
  if [ "$1" = "-t" ]; then seconds=$2; shift 2; fi
  local tries=$((seconds * 20))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.05
  done
}

# Starts the program with the arguments; its pid is in QUILL_PID.
start_program() {
  "$QUILL_BIN" "$@" >> "$SANDBOX/app.log" 2>&1 &
  QUILL_PID=$!
  echo "$QUILL_PID" >> "$SANDBOX/pids"
}

# The id of the first visible window whose title matches, waiting for it.
window_named() {
  local id
  # The first window of a program that is still starting takes longest.
  wait_until -t 40 xdotool search --onlyvisible --name "$1" || fail "no window named '$1'"
  id=$(xdotool search --onlyvisible --name "$1" | head -n1)
  echo "$id"
}

visible_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# The window that has the keyboard focus now.
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }

# Waits until the active window's title matches the pattern (grep -E).
wait_active() {
  wait_until -t "${2:-20}" sh -c "xdotool getactivewindow getwindowname 2>/dev/null | grep -Eq -- \"\$1\"" _ "$1" \
    || fail "expected the active window '$1', it is '$(active_title)'"
}

# Activates the main window and waits until it has the focus.
focus_main() {
  local id
  id=$(window_named "$1")
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  wait_active "$1"
}

# Keys as xdotool names them ("ctrl+l", "F9", "Escape").
press() {
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.15
  done
}

type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }

# Clicks at a point relative to a window.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

expect_file() {
  local expected
  expected=$(printf '%b' "$2")
  wait_until -t "${3:-10}" sh -c '[ "$(cat "$1")" = "$2" ]' _ "$1" "$expected" \
    || fail "$1 holds '$(cat "$1" 2>/dev/null)', expected '$expected'"
}

# Waits for the program to end and checks its exit code.
expect_exit() {
  local pid=$1 code=$2 tries=200
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || fail "the program (pid $pid) did not end"
    sleep 0.05
  done
  wait "$pid" && status=0 || status=$?
  [ "$status" = "$code" ] || fail "the program ended with $status, expected $code"
}
