# A verifier that fails without finding anything (exit code 3) leaves its
# run window open, the output and the failure there to read; Escape closes
# it, the status bar says what happened and the article is as it was.
printf 'environ\nbegin\nreserve x for set;\n' > a.miz
cp a.miz a.before
printf 'verifier exit 3\n' > a.standin
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
press F9
wait_until -t 20 grep -q '^verifier' a.standin.log || fail "F9 ran no verifier"
wait_until -t 20 sh -c "[ -f a.err ]" || fail "the verifier did not end"
sleep 2
[ "$(visible_windows 'Mizaring')" = 1 ] || fail "the failed run's window did not stay open"
wait_active "Mizaring" || fail "the failed run's window does not have the focus"
press Escape
wait_until -t 10 sh -c "! xdotool search --onlyvisible --name 'Mizaring'" || fail "Escape did not close the run window"
wait_active "Quill::MIZ .*a\.miz" || fail "the main window did not get the focus back"
cmp -s a.miz a.before || fail "the failed run changed the article"
