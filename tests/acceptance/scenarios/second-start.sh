# A second start hands its files to the running program and ends; for an
# article that is open and edited there, the running program asks first.
printf 'begin\n' > a.miz
printf 'environ\n' > b.miz
start_program a.miz
first=$QUILL_PID
focus_main "Quill::MIZ .*a\.miz"
press ctrl+Home
type_text "x"
start_program a.miz b.miz
second=$QUILL_PID
# The question about a.miz comes from the first program; Yes keeps its
# window as it is and goes on to b.miz.
wait_active "^Confirm$" || fail "no question for the open article"
press Return
expect_exit "$second" 0
wait_active "Quill::MIZ .*b\.miz" || fail "b.miz was not opened"
[ "$(visible_windows 'Quill::MIZ .*\.miz')" = 1 ] || fail "more than one main window"
kill -0 "$first" || fail "the first program ended"
press ctrl+Tab
wait_active "Quill::MIZ .*a\.miz \(modified\)" || fail "the edited a.miz was not kept"
