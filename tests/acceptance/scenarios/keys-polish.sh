# The key table in Polish.
LANGUAGE_ARG=-lang:plk
. "$(dirname "${BASH_SOURCE[0]}")/key-table.sh"
