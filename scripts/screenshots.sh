#!/usr/bin/env bash
# Takes the README's screenshots of `ddhost ui` (the basic-setup page and the
# linearisation curve) with headless Chromium into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target ddhost
/usr/bin/python3 scripts/screenshots.py build/default/ddhost docs
