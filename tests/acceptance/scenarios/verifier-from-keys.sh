# F9 runs the verifier (the stand-in) on the article and the issue it
# reports is written into the article. Each run takes a moment, as a real
# one does; F9 works again after each, five times in a row.
printf 'environ\nbegin\nreserve x for set;\n' > a.miz
printf 'verifier issue 3 9 4\nverifier delay 300\n' > a.standin
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
runs() { grep -c '^verifier' a.standin.log 2>/dev/null || echo 0; }
for run in 1 2 3 4 5; do
  press F9
  wait_until -t 20 sh -c "[ \"\$(grep -c '^verifier' a.standin.log 2>/dev/null)\" = $run ]" \
    || fail "F9 number $run ran nothing (the verifier ran $(runs) times)"
  # The run windows close; the keys go to the article again.
  wait_until -t 20 sh -c "! xdotool search --onlyvisible --name 'Mizaring|Mizarowanie'" || fail "run $run did not end"
  wait_active "Quill::MIZ .*a\.miz" || fail "the main window did not get the focus back after run $run"
  wait_until -t 20 grep -q '::>' a.miz || fail "run $run marked nothing"
done
