#!/bin/sh
# Writes tests/golden/describe.json afresh from the built ddhost: every text,
# format, limit and order of every item as a host receives it. Review the
# diff (git diff tests/golden) before committing it.
#   scripts/update_golden.sh [path/to/ddhost]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
ddhost=${1:-"$root/build/default/ddhost"}
"$ddhost" --json describe |
  sed -E 's|^(  *"ServerPath": ")[^"]*(",?)$|\1<build directory>\2|' >"$root/tests/golden/describe.json"
echo "wrote tests/golden/describe.json"
