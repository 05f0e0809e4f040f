# Files a user may meet on a bad day, by keys under real X: a 70 MB file
# given on the command line is opened only when the user says so (No: the
# program starts without it); an article another program replaced by a
# folder is not saved over it (Ctrl+S: asked about the change on disk, then
# an error; the folder keeps its content).
truncate -s 70M large.miz
printf 'begin\n' > a.miz
start_program large.miz a.miz
confirm=$(window_named "^Confirm$")
xdotool windowactivate --sync "$confirm" 2>/dev/null || true
wait_active "^Confirm$"
press n
focus_main "Quill::MIZ .*a\.miz"
[ "$(xdotool search --name 'large\.miz' 2>/dev/null | wc -l)" -eq 0 ] || fail "the large file was opened"
rm a.miz
mkdir a.miz
echo kept > a.miz/inside
type_text 'x'
press ctrl+s
wait_active "^Confirm$"
press Return
wait_active "^Error$"
press Return
focus_main "Quill::MIZ .*a\.miz"
[ -d a.miz ] || fail "the folder in the article's place is gone"
expect_file a.miz/inside 'kept'
[ ! -e a.~miz ] || fail "a backup was made of the folder"
