# F9 runs the verifier (the stand-in) on the article; the issue it reports
# is written into the article; F9 works again right after the first run.
printf 'environ\nbegin\nreserve x for set;\n' > a.miz
printf 'verifier issue 3 9 4\n' > a.standin
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
press F9
wait_until -t 20 grep -q '::>' a.miz || fail "the first F9 marked nothing"
wait_active "Quill::MIZ .*a\.miz" || fail "the main window did not get the focus back"
runs() { grep -c '^verifier' a.standin.log 2>/dev/null || echo 0; }
[ "$(runs)" = 1 ] || fail "verifier ran $(runs) times"
press F9
wait_until -t 20 sh -c '[ "$(grep -c "^verifier" a.standin.log)" = 2 ]' || fail "the second F9 did not run the verifier"
wait_active "Quill::MIZ .*a\.miz" || fail "the main window did not get the focus back after the second run"
