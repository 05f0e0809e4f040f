# The navigator as a user reaches it: the outline and issues panels from the
# Window menu's keys, remembered for the next start; Edit > Fold all proofs
# leaves the article's bytes alone; Ctrl+Shift+F searches the library's
# abstracts, Down and Enter open a match read-only in the main window, and
# Escape closes the search window.
[ -f "$SHARED_DATA/mizar-abstr/xboole_0.abs" ] || { echo "SKIP: no abstracts beside the clone"; exit 0; }
mkdir -p "$MIZFILES/abstr"
cp "$SHARED_DATA/mizar-abstr/xboole_0.abs" "$SHARED_DATA/mizar-abstr/tarski.abs" "$MIZFILES/abstr/"
printf 'begin\ntheorem Th1:\n  x = x\nproof\n  thus thesis;\nend;\n' > a.miz
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
press alt+w o
press alt+w i
press alt+e s
press ctrl+shift+f
wait_active "^Search the Library$"
type_text 'misses'
press Return
sleep 1
press Down Return
wait_active "Quill::MIZ .*xboole_0\.abs"
[ "$(visible_windows '^Search the Library$')" -eq 1 ] || fail "the search window went away with the match opened"
xdotool windowactivate --sync "$(window_named '^Search the Library$')" 2>/dev/null || true
wait_active "^Search the Library$"
press Escape
wait_until -t 10 sh -c "[ \"\$(xdotool search --onlyvisible --name '^Search the Library\$' 2>/dev/null | wc -l)\" -eq 0 ]" \
  || fail "Escape left the search window open"
focus_main "Quill::MIZ"
press alt+F4
expect_exit "$QUILL_PID" 0
expect_file a.miz 'begin\ntheorem Th1:\n  x = x\nproof\n  thus thesis;\nend;'
# The settings file holds {"data": 1, "name": "Outline", "type": "dword"}.
settings=$(tr -d ' \n' < "$XDG_CONFIG_HOME/quill-miz/settings.json")
for panel in Outline Issues; do
  case "$settings" in
    *"\"data\":1,\"name\":\"$panel\""*) ;;
    *) fail "the $panel panel was not remembered as shown" ;;
  esac
done
