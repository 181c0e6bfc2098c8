#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. As root it
# installs what is missing; otherwise it prints the apt-get lines to run.
# The packages of the Windows part come after those of the portable part, in
# two sets: the cross-compilers of both architectures and wine64, then wine32
# (an i386 package), which is only installed where this machine executes
# 32-bit programs (scripts/can_run_i386.sh tries it). Where the kernel runs
# none, as root, scripts/i386_emulation.sh first sets up QEMU's user-mode
# emulation of them (binfmt_misc) and says what it did. When a set cannot be
# installed, the portable part still runs and the Windows part reports what it
# had to skip. GNX_SKIP_WINDOWS=1 leaves them out.
set -euo pipefail
here=$(dirname "$0")

# googletest: GoogleTest's sources, which the Windows tests build with the
# cross-compiler.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest libcli11-dev
          nlohmann-json3-dev libbenchmark-dev clang libclang-rt-14-dev lld pkg-config
          libcpp-httplib-dev tshark)
# The browser tests of `ddhost ui` (headless Chromium driven by Selenium);
# without them those tests report themselves SKIPPED.
browser_packages=(chromium chromium-driver python3-selenium)
# Both servers are built and checked everywhere; the 64-bit one runs under
# wine64. libwine-dev has the system .idl files, libwine (with wine64)
# stdole2.tlb.
windows_packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools wine64 libwine-dev)
# The 32-bit server runs under wine32.
windows32_packages=(wine wine32:i386)

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      echo "$p"
    fi
  done
}

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t browser_missing < <(missing_of "${browser_packages[@]}")
windows_missing=()
windows32_missing=()
if [ "${GNX_SKIP_WINDOWS:-0}" != 1 ]; then
  mapfile -t windows_missing < <(missing_of "${windows_packages[@]}")
  mapfile -t windows32_missing < <(missing_of "${windows32_packages[@]}")
  # Where the kernel runs no 32-bit program, root sets up their emulation
  # (again after a restart, which forgets the registration); its failure
  # only leaves the 32-bit run out.
  if [ "$(id -u)" -eq 0 ] && ! why=$("$here/i386_emulation.sh" setup); then
    echo "note: no emulation of 32-bit programs: ${why:-it could not be set up}" >&2
  fi
  # Where 32-bit programs cannot run, wine32 could not run either (its
  # packages' own install scripts fail there).
  if [ ${#windows32_missing[@]} -gt 0 ] && ! why=$("$here/can_run_i386.sh"); then
    if [ "$(id -u)" -ne 0 ]; then why+=" (as root, this script sets up their emulation)"; fi
    echo "note: $why;" \
         "wine32 is left out: the 32-bit server is built and checked but not run" >&2
    windows32_missing=()
  fi
fi

if [ ${#missing[@]} -eq 0 ] && [ ${#windows_missing[@]} -eq 0 ] &&
   [ ${#windows32_missing[@]} -eq 0 ] && [ ${#browser_missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  if [ ${#browser_missing[@]} -gt 0 ]; then
    echo "The browser tests need (as root): apt-get install -y ${browser_missing[*]}" >&2
  fi
  if [ ${#windows_missing[@]} -eq 0 ] && [ ${#windows32_missing[@]} -eq 0 ]; then
    exit 0
  fi
  echo "The Windows part needs (as root):" >&2
  if [ ${#windows_missing[@]} -gt 0 ]; then
    echo "  apt-get install -y ${windows_missing[*]}" >&2
  fi
  if [ ${#windows32_missing[@]} -gt 0 ]; then
    echo "  dpkg --add-architecture i386 && apt-get update &&" \
         "apt-get install -y ${windows32_missing[*]}" >&2
  fi
  exit 0
fi

export DEBIAN_FRONTEND=noninteractive
added_i386=0
if [ ${#windows32_missing[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  added_i386=1
fi
if ! apt-get update -qq; then
  # Without the i386 package lists the rest must still be set up.
  [ "$added_i386" = 1 ] || exit 1
  echo "warning: no i386 packages to be had; wine32 is left out" >&2
  dpkg --remove-architecture i386
  windows32_missing=()
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#browser_missing[@]} -gt 0 ]; then
  if ! apt-get install -y -qq --no-install-recommends "${browser_missing[@]}"; then
    echo "warning: the browser tests' packages could not be installed; they will be skipped" >&2
  fi
fi
if [ ${#windows_missing[@]} -gt 0 ]; then
  if ! apt-get install -y -qq --no-install-recommends "${windows_missing[@]}"; then
    echo "warning: the packages of the Windows part could not be installed;" \
         "it will report what it had to skip" >&2
  fi
fi
if [ ${#windows32_missing[@]} -gt 0 ]; then
  if ! apt-get install -y -qq --no-install-recommends "${windows32_missing[@]}"; then
    echo "warning: wine32 could not be installed; the 32-bit server will not be run" >&2
  fi
fi
