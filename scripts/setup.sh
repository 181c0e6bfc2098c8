#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it
# installs what is missing; otherwise it prints the one apt-get line to run.
# The packages of the Windows part (mingw-w64 cross-compiler, wine) come
# second: when they cannot be installed, the portable part still runs and the
# Windows part reports itself as skipped. GNX_SKIP_WINDOWS=1 leaves them out.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libcli11-dev
          nlohmann-json3-dev libbenchmark-dev clang libclang-rt-14-dev)
windows_packages=(g++-mingw-w64-i686 mingw-w64-tools wine wine32:i386 libwine-dev:i386)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

mapfile -t missing < <(missing_of "${packages[@]}")
windows_missing=()
if [ "${GNX_SKIP_WINDOWS:-0}" != 1 ]; then
  mapfile -t windows_missing < <(missing_of "${windows_packages[@]}")
fi

if [ ${#missing[@]} -eq 0 ] && [ ${#windows_missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "The Windows part needs (as root; wine32 needs the i386 architecture):" >&2
  echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y ${windows_missing[*]}" >&2
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
added_i386=0
if [ ${#windows_missing[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  added_i386=1
fi
if ! apt-get update -qq; then
  # Without the i386 package lists the portable part must still be set up.
  [ "$added_i386" = 1 ] || exit 1
  echo "warning: no i386 packages to be had; the Windows part will be skipped" >&2
  dpkg --remove-architecture i386
  windows_missing=()
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#windows_missing[@]} -gt 0 ]; then
  if ! apt-get install -y -qq --no-install-recommends "${windows_missing[@]}"; then
    echo "warning: the packages of the Windows part could not be installed;" \
         "its tests will be reported as skipped" >&2
  fi
fi
