#!/usr/bin/env bash
# The Windows part of the tests: cross-builds the 32-bit COM server
# GNX5D_4A_0501.dll and its test program with mingw-w64, checks the DLL's
# exports and imports, and runs under wine, in a fresh prefix:
#   regsvr32 (then reg query of the keys it wrote), the test program (which
#   compares every answer through COM with `ddhost --json describe` of the
#   portable build), regsvr32 /u twice (then the keys are gone).
# Where the tools are missing it reports the Windows part as SKIPPED (exit 0);
# it never reports a skipped part as passed. GNX_SKIP_WINDOWS=1 skips it too.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

skip() {
  echo "== Windows part SKIPPED: $*"
  exit 0
}

[ "${GNX_SKIP_WINDOWS:-0}" = 1 ] && skip "GNX_SKIP_WINDOWS=1"
for tool in i686-w64-mingw32-g++-posix i686-w64-mingw32-widl i686-w64-mingw32-windres \
            i686-w64-mingw32-objdump wine wineserver wineboot winepath; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup.sh installs it as root)"
done
[ -f /usr/include/wine/wine/windows/oaidl.idl ] || skip "libwine-dev:i386 is not installed"
dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" ||
  skip "wine32:i386 is not installed"

passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...: one counted step
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "PASS $what"
  else
    failed=$((failed + 1))
    echo "FAIL $what"
  fi
}
now() { date +%s%N; }
timed() {  # timed LABEL START: how long since START
  local ms=$((($(now) - $2) / 1000000))
  printf '   (%s: %d.%01d s)\n' "$1" $((ms / 1000)) $((ms % 1000 / 100))
}

# ---- build ---------------------------------------------------------------
echo "== windows build"
t=$(now)
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
timed "cross-build" "$t"
# The expected answers: the portable build's ddhost.
if [ ! -x build/default/ddhost ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target ddhost
fi
build/default/ddhost --json describe >build/windows/describe.json

dll=build/windows/server/com/GNX5D_4A_0501.dll
tests=build/windows/tests/windows/gnx_com_tests.exe

# ---- the DLL's exports and imports ------------------------------------------
exports=$(i686-w64-mingw32-objdump -p "$dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && /^\t\[/ {print $NF} on && /^$/ {on = 0}' |
  sort | tr '\n' ' ')
check "exactly the four entry points are exported ($exports)" \
  test "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer "
imports=$(i686-w64-mingw32-objdump -p "$dll" | awk '/DLL Name:/ {print tolower($3)}' | sort -u | tr '\n' ' ')
system_only() {
  local d
  for d in $imports; do
    case $d in
      kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | ole32.dll | oleaut32.dll | msvcrt.dll) ;;
      *) echo "   not a system DLL: $d"; return 1 ;;
    esac
  done
}
check "only system DLLs are imported ($imports)" system_only

# ---- wine: a fresh prefix ----------------------------------------------------
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/gnx-wine.XXXXXX")
export WINEARCH=win32 WINEDEBUG=fixme-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
echo "== wine prefix $WINEPREFIX"
t=$(now)
wineboot -i >"$WINEPREFIX.boot.log" 2>&1 || { cat "$WINEPREFIX.boot.log"; rm -f "$WINEPREFIX.boot.log"; exit 1; }
rm -f "$WINEPREFIX.boot.log"
wineserver -w
timed "prefix" "$t"
# One persistent server for all steps; wine's background services take the
# output of the first program, so that one writes nowhere.
wineserver -p
wine cmd /c exit 0 </dev/null >/dev/null 2>&1

winpath() { winepath -w "$1" 2>/dev/null; }
# Runs a wine program; its messages are shown only when it fails, less
# wine's notes that there is no display.
wine_quiet() {
  local log="$WINEPREFIX/last.err" status=0
  wine "$@" 2>"$log" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "   wine $* exited $status"
    grep -v -e ':err:winediag:' -e 'explorer process' -e ':err:systray:' "$log" | tail -20 || true
  fi
  return "$status"
}
wdll=$(winpath "$dll")
# The identifiers, from the type library's source.
idl=server/com/idl/GNX5D_4A_0501.idl
uuid_before() { grep -B1 -E "^ *$1" "$idl" | sed -n 's/.*uuid(\([0-9A-Fa-f-]*\).*/{\1}/p'; }
libid=$(grep -E '^\[uuid\(' "$idl" | sed -n 's/.*uuid(\([0-9A-Fa-f-]*\).*/{\1}/p')
clsid_ki=$(uuid_before "coclass KernelInformation")
clsid_dm=$(uuid_before "coclass DDDataModel")
iid_ki=$(uuid_before "interface _KernelInformation")
iid_dm=$(uuid_before "interface _DDDataModel")
keys=("HKCR\\GNX5D_4A_0501.KernelInformation" "HKCR\\GNX5D_4A_0501.DDDataModel"
      "HKCR\\CLSID\\$clsid_ki" "HKCR\\CLSID\\$clsid_dm" "HKCR\\TypeLib\\$libid"
      "HKCR\\Interface\\$iid_ki" "HKCR\\Interface\\$iid_dm")

query() {  # query KEY [VALUE-PATTERN]: the key exists (and shows the pattern)
  local out
  out=$(wine reg query "$1" /s 2>/dev/null | tr -d '\r') || return 1
  [ -z "${2:-}" ] || grep -qiF -- "$2" <<<"$out"
}
absent() { ! wine reg query "$1" >/dev/null 2>&1; }

# ---- registration ----------------------------------------------------------
echo "== regsvr32 $wdll"
t=$(now)
check "regsvr32 registers the server" wine_quiet regsvr32 /s "$wdll"
timed "regsvr32" "$t"
check "ProgID GNX5D_4A_0501.KernelInformation names its CLSID" \
  query "HKCR\\GNX5D_4A_0501.KernelInformation\\CLSID" "$clsid_ki"
check "ProgID GNX5D_4A_0501.DDDataModel names its CLSID" \
  query "HKCR\\GNX5D_4A_0501.DDDataModel\\CLSID" "$clsid_dm"
for clsid in "$clsid_ki" "$clsid_dm"; do
  check "InprocServer32 of $clsid is the server's path" \
    query "HKCR\\CLSID\\$clsid\\InprocServer32" "$wdll"
  check "ThreadingModel of $clsid is Apartment" \
    query "HKCR\\CLSID\\$clsid\\InprocServer32" "Apartment"
done
check "the type library $libid 1.0 is registered" query "HKCR\\TypeLib\\$libid\\1.0\\0\\win32" "$wdll"
default_interfaces() { query "HKCR\\Interface\\$iid_ki" "$libid" && query "HKCR\\Interface\\$iid_dm" "$libid"; }
check "the default interfaces are registered" default_interfaces

# ---- the test program --------------------------------------------------------
echo "== gnx_com_tests"
t=$(now)
set +e
wine "$tests" --expect "$(winpath build/windows/describe.json)" 2>"$WINEPREFIX/tests.err" |
  tee "$WINEPREFIX/tests.out"
status=${PIPESTATUS[0]}
set -e
timed "test program" "$t"
summary=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$WINEPREFIX/tests.out" | tail -1 || true)
if [ -z "$summary" ]; then
  echo "   the test program ended without its summary (exit $status):"
  grep -v -e ':err:winediag:' -e 'explorer process' -e 'systray' "$WINEPREFIX/tests.err" | tail -20 || true
  failed=$((failed + 1))
else
  passed=$((passed + ${summary%% passed*}))
  rest=${summary#* passed, }
  failed=$((failed + ${rest%% failed*}))
  if [ "$status" -ne 0 ] && [ "${rest%% failed*}" -eq 0 ]; then
    echo "   the test program exited $status"
    failed=$((failed + 1))
  fi
fi

# ---- unregistration ------------------------------------------------------------
echo "== regsvr32 /u $wdll"
t=$(now)
check "regsvr32 /u unregisters the server" wine_quiet regsvr32 /s /u "$wdll"
timed "regsvr32 /u" "$t"
for key in "${keys[@]}"; do
  check "$key is gone" absent "$key"
done
check "regsvr32 /u succeeds a second time" wine_quiet regsvr32 /s /u "$wdll"

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
