# Closing the program with an edited article asks; Cancel keeps it running,
# Yes saves and the program ends with exit code 0.
printf 'begin\n' > a.miz
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
press ctrl+Home
type_text "x"
press alt+F4
wait_active "^Confirm$" || fail "no question on closing"
press Escape
wait_active "Quill::MIZ .*a\.miz" || fail "the program did not stay after Cancel"
expect_file a.miz 'begin\n'
press alt+F4
wait_active "^Confirm$" || fail "no question on the second closing"
press Return
expect_exit "$QUILL_PID" 0
expect_file a.miz 'xbegin\n'
