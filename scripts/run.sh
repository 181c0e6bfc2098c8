#!/usr/bin/env bash
# Sets up, builds and runs ddhost (arguments are passed on to it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ddhost >/dev/null
exec build/default/ddhost "$@"
