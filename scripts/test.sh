#!/usr/bin/env bash
# Sets up, builds and runs every test: the default build, the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the Windows part (the
# COM server cross-built and tested under wine; reported as skipped where
# mingw-w64 or wine are missing).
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
