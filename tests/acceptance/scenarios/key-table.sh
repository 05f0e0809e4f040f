# Every key of the action tables, pressed into the focused article of the
# running program, in the language of LANGUAGE_ARG. One row a key: the keys
# pressed (caret keys first where the command needs a place or a selection),
# then what must follow: a dialog whose title matches, or the article's text
# once saved with Ctrl+S.
original='a1 b2\n  c3\n'
printf "$original" > a.miz
start_program "$LANGUAGE_ARG" a.miz
main="Quill::MIZ .*a\.miz"
focus_main "$main"

dialog() {
  local keys=$1 title=$2
  press ctrl+Home $keys
  wait_active "$title" || fail "$keys: no window '$title'"
  press Escape
  wait_active "$main" || fail "$keys: the dialog '$title' did not close"
}

text() {
  local keys=$1 expected=$2
  press ctrl+Home $keys ctrl+s
  expect_file a.miz "$expected" || fail "$keys"
  # Back to the first text, read again from disk with F5.
  printf "$original" > a.miz
  press F5
  sleep 0.2
}

# Editing keys of the program's table (the control's own line cut, line
# delete and upper-case keys must not win).
text "shift+Right shift+Right ctrl+x" ' b2\n  c3\n'
text "shift+Right shift+Right ctrl+c End ctrl+v" 'a1 b2a1\n  c3\n'
text "shift+Right shift+Right ctrl+Delete" ' b2\n  c3\n'
text "x ctrl+z ctrl+shift+z" 'xa1 b2\n  c3\n'
text "x alt+BackSpace shift+alt+BackSpace" 'xa1 b2\n  c3\n'
text "ctrl+a ctrl+Delete" ''
text "ctrl+shift+i" '  a1 b2\n  c3\n'
text "Down ctrl+shift+u" 'a1 b2\nc3\n'
text "ctrl+shift+period" '::a1 b2\n  c3\n'
text "ctrl+shift+period ctrl+shift+comma" 'a1 b2\n  c3\n'
text "ctrl+shift+c shift+Down shift+Right ctrl+Delete ctrl+shift+n" '1 b2\n c3\n'
text "ctrl+shift+l Down shift+Down ctrl+x ctrl+shift+n" 'a1 b2\n'
for digit in 0 1 2 3 4 5 6 7 8 9; do
  text "Down ctrl+shift+$digit ctrl+Home ctrl+$digit x" 'a1 b2\nx  c3\n'
done
text "ctrl+shift+r x ctrl+shift+r ctrl+shift+p" 'xxa1 b2\n  c3\n'
# Keys that belong to no command change nothing.
text "ctrl+t ctrl+d ctrl+u ctrl+y ctrl+shift+t" "$original"
text "ctrl+0 ctrl+9 alt+5 ctrl+shift+Delete" "$original"

# Another text for a while: on disk, then read with F5.
use_text() { printf "$1" > a.miz; press F5; sleep 0.2; }

# Find with a typed text, then F3 for the next match.
use_text 'x1 x2 x3\n'
press ctrl+Home ctrl+f
wait_active "^(Find|Znajdź)$" || fail "ctrl+f"
type_text "x"
press Return
wait_active "$main" || fail "the find dialog did not close"
press F3 Delete ctrl+s
expect_file a.miz 'x1 2 x3\n' || fail "F3"

# The issue keys, on an article with two issues.
issues='a1\n::>  *1\nb2\n::>  *2\n'
for row in "ctrl+Home F8|a1\nx::>  *1\nb2\n::>  *2\n" "ctrl+Home ctrl+F8|a1\n::>  *1\nb2\nx::>  *2\n" \
           "ctrl+End F7|a1\n::>  *1\nb2\nx::>  *2\n" "ctrl+End ctrl+F7|a1\nx::>  *1\nb2\n::>  *2\n"; do
  use_text "$issues"
  press ${row%%|*} x ctrl+s
  expect_file a.miz "${row#*|}" || fail "${row%%|*}"
done
use_text "$original"

# Keys that open a dialog.
if [ "$LANGUAGE_ARG" = "-lang:plk" ]; then
  dialog ctrl+l "Idź do linii"
  dialog ctrl+f "^Znajdź$"
  dialog ctrl+h "Znajdź i zamień"
  dialog ctrl+F3 "^Znajdź$"
  dialog alt+0 "Lista okien"
  dialog ctrl+o "Otwórz"
  dialog ctrl+F9 "Detektory"
else
  dialog ctrl+l "Go to line"
  dialog ctrl+f "^Find$"
  dialog ctrl+h "Find and replace"
  dialog ctrl+F3 "^Find$"
  dialog alt+0 "Window list"
  dialog ctrl+o "Open"
  dialog ctrl+F9 "Detectors"
fi

# A new window and its closing.
press ctrl+n
wait_active "Quill::MIZ .*\]" || fail "ctrl+n"
wait_until sh -c '! xdotool getactivewindow getwindowname | grep -q "a\.miz"' || fail "ctrl+n opened no window"
press ctrl+F4
wait_active "$main" || fail "ctrl+F4 did not close the new window"
