# The first start in a fresh home, with the system's MIME database: the
# program registers the Mizar types the desktop does not know and leaves
# BibTeX (".bib") and sound files (".voc") to the types the desktop has.
command -v gio >/dev/null || { echo "gio is missing: scenario skipped"; exit 0; }
printf 'environ\nbegin\n' > a.miz
printf 'environ\nbegin\n' > a.abs
printf '@article{key,\n  title = {T}\n}\n' > refs.bib
printf 'Creative Voice File\032\032\000\012\001\051\021' > sound.voc
type_of() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/.*content-type: //p'; }
[ "$(type_of refs.bib)" = text/x-bibtex ] || fail "before the start refs.bib is '$(type_of refs.bib)'"
start_program a.miz
focus_main "Quill::MIZ .*a\.miz"
press alt+F4
expect_exit "$QUILL_PID" 0
[ "$(type_of refs.bib)" = text/x-bibtex ] || fail "the first start took .bib: it is now '$(type_of refs.bib)'"
[ "$(type_of sound.voc)" = audio/x-voc ] || fail "the first start took .voc: it is now '$(type_of sound.voc)'"
[ "$(type_of a.miz)" = application/x-vur.miz ] || fail "a.miz is '$(type_of a.miz)' after the first start"
[ "$(type_of a.abs)" = application/x-vur.abs ] || fail "a.abs is '$(type_of a.abs)' after the first start"
gio mime application/x-vur.miz | head -n1 | grep -q 'vur-quill-miz.desktop' \
  || fail "the program does not open .miz files: $(gio mime application/x-vur.miz | head -n1)"
if gio mime text/x-bibtex | head -n1 | grep -q 'vur-quill-miz'; then fail "the program became the BibTeX opener"; fi
