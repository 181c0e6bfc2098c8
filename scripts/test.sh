#!/usr/bin/env bash
# Sets up, builds and runs every test: the default build (g++, optimised),
# the sanitizer build (clang++ with AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzz targets with their short runs), then the Windows part (the
# 64-bit and the 32-bit COM server cross-built, checked and tested under wine
# where this machine runs them; what cannot run is reported as skipped with
# the reason). Each part's time is printed as it ends, and all of them at the
# end.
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
for preset in default sanitize; do
  echo "== $preset build"
  timed "$preset configure" cmake --preset "$preset" >/dev/null
  timed "$preset build" cmake --build --preset "$preset"
  timed "$preset tests" ctest --preset "$preset" --parallel "$(nproc)"
done
timed "windows part" scripts/windows_test.sh
echo "== times"
printf '%s\n' "${times[@]}"
