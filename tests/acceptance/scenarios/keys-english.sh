# The key table in English.
LANGUAGE_ARG=-lang:enu
. "$(dirname "${BASH_SOURCE[0]}")/key-table.sh"
