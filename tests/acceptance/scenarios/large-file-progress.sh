# A 400 MB article handed over by a second start, by keys under real X: Yes
# to the size question, the progress window comes at once and Escape
# cancels (no window for it, no error, the program goes on); handed over
# again and left to finish, it opens whole, and the program ends cleanly
# without touching it.
yes '  for x being Element of X holds x in A1 by A2, TARSKI:def 3;' | head -c 400M > large.miz
sum=$(md5sum < large.miz)
# Written back before the program starts: the machine is not busy with it.
sync large.miz
printf 'begin\n' > a.miz
start_program a.miz
first=$QUILL_PID
focus_main "Quill::MIZ .*a\.miz"
start_program large.miz
expect_exit "$QUILL_PID" 0
wait_active "^Confirm$"
press y
wait_active "^Reading$"
press Escape
focus_main "Quill::MIZ .*a\.miz"
[ "$(visible_windows '^Error$')" = 0 ] || fail "cancelling showed an error"
[ "$(visible_windows '^Reading$')" = 0 ] || fail "the progress window stayed"
start_program large.miz
expect_exit "$QUILL_PID" 0
wait_active "^Confirm$"
press y
wait_active "Quill::MIZ .*large\.miz" 120 || fail "the large file did not open"
press alt+F4
expect_exit "$first" 0
[ "$(md5sum < large.miz)" = "$sum" ] || fail "the large file changed"
