#!/usr/bin/env bash
# Instruction counts of the benchmark cases (valgrind's callgrind: stable on a
# shared machine, unlike times). Each case runs once in a fresh process; only
# the case itself is counted (the program's start and the host made for the
# attrs case before it are not).
#   scripts/instruction_counts.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
build=${1:-build/default}
program="$build/instruction_counts"
[ -x "$program" ] || { echo "no $program: build the default preset first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-10s %15s\n' case instructions
for c in attrs describe session requests; do
  valgrind --tool=callgrind --callgrind-out-file="$out/$c" --toggle-collect='gnx::bench::*' \
    "$program" "$c" >/dev/null 2>"$out/$c.log"
  count=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/$c.log")
  printf '%-10s %15s\n' "$c" "$(printf "%'d" "$count")"
done
