#!/usr/bin/env bash
# Sets up, builds and runs every test: the default build (g++, optimised),
# the sanitizer build (clang++ with AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzz targets with their short runs), and beside them the Windows
# part (the 64-bit and the 32-bit COM server cross-built, checked and tested
# under wine where this machine runs them; what cannot run is reported as
# skipped with the reason). Each part's time is printed as it ends, and all
# of them at the end. The exit status is that of the first part that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

times=()
timed() {  # timed LABEL COMMAND...: runs it and keeps how long it took
  local label=$1 start=$SECONDS
  shift
  "$@"
  times+=("$(printf '%-22s %4d s' "$label" $((SECONDS - start)))")
  echo "== $label: $((SECONDS - start)) s"
}

# The Windows part runs beside the Linux builds and tests: most of its time
# is spent waiting on wine's programs, not computing. Its log is shown when it
# ends; its wine steps get a wider bound, as they share the machine.
windows_log=$(mktemp "${TMPDIR:-/tmp}/gnx-windows-part.XXXXXX")
set -m  # the part in its own process group, so that a stop reaches all of it
GNX_WINE_SECONDS=${GNX_WINE_SECONDS:-900} GNX_WINDOWS_JOBS=${GNX_WINDOWS_JOBS:-1} \
  scripts/windows_test.sh >"$windows_log" 2>&1 &
windows_pid=$!
set +m
windows_start=$SECONDS
stop_windows() {
  if [ -n "$windows_pid" ]; then kill -TERM -- "-$windows_pid" 2>/dev/null || true; fi
  rm -f "$windows_log"
}
trap stop_windows EXIT
echo "== windows part started beside the rest (its log follows when it ends)"

# Each build holds its folder's lock: the Windows part builds ddhost of the
# default preset too (scripts/windows_part.sh).
mkdir -p build
for preset in default sanitize; do
  echo "== $preset build"
  timed "$preset configure" flock "build/$preset.lock" cmake --preset "$preset" >/dev/null
  timed "$preset build" flock "build/$preset.lock" cmake --build --preset "$preset"
  timed "$preset tests" ctest --preset "$preset" --parallel "$(nproc)"
done

echo "== windows part"
windows_status=0
wait "$windows_pid" || windows_status=$?
windows_pid=""
cat "$windows_log"
times+=("$(printf '%-22s %4d s (beside the rest)' "windows part" $((SECONDS - windows_start)))")
echo "== times"
printf '%s\n' "${times[@]}"
printf '%-22s %4d s\n' "all" "$SECONDS"
exit "$windows_status"
