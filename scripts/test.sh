#!/usr/bin/env bash
# Sets up, builds and runs every test: the default build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows part (the
# 64-bit and the 32-bit COM server cross-built, checked and tested under wine
# where this machine runs them; what cannot run is reported as skipped with
# the reason).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" --parallel "$(nproc)"
done
scripts/windows_test.sh
