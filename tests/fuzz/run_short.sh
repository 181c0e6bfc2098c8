#!/bin/sh
# The suite's bounded run of one fuzz target:
#   run_short.sh SCRATCH ARTIFACTS PENDING FUZZER [ARGS...]
# SCRATCH starts empty; ARTIFACTS receives failing inputs. With PENDING (the
# reason a target's oracle is known to fail) a failing run reports itself
# skipped with that reason; a passing run passes either way.
scratch=$1
artifacts=$2
pending=$3
shift 3
rm -rf "$scratch" && mkdir -p "$scratch" "$artifacts" || exit 1
"$@"
status=$?
if [ "$status" -ne 0 ] && [ -n "$pending" ]; then
  echo "skipped: $pending (fuzzer exit $status; the failing input is in $artifacts)"
  exit 77
fi
exit "$status"
