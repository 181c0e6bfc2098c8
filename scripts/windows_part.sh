#!/usr/bin/env bash
# One architecture of the Windows part of the tests, run by
# scripts/windows_test.sh: `windows_part.sh 64` or `windows_part.sh 32`.
#
# Cross-builds the COM server GNX5D_4A_0501.dll of that architecture and its
# test program with mingw-w64 and checks the DLL with binutils: its format,
# exactly the four entry points, only system DLLs imported, and the version
# resource with the numbers and strings of server/version_info.h. Then, where
# wine's loader of that architecture runs here (decided by trying it), in a
# fresh prefix: regsvr32 twice (each time reg query of the keys it wrote), the
# test program (which compares every answer through COM with `ddhost --json
# describe` of the portable build), regsvr32 /u twice (each time the keys are
# gone).
#
# Its last line is the summary:
#   windows N-bit: N passed, N failed[; run under wine SKIPPED: REASON]
#   windows N-bit: SKIPPED: REASON          (exit 77: nothing could be built)
# Exit 0 when nothing failed, 1 otherwise. A skipped run is never a pass: the
# summary says what was skipped and why.
set -euo pipefail
cd "$(dirname "$0")/.."

installed() {  # installed PROGRAM: an executable of that name is on PATH
  local path
  path=$(command -v "$1" 2>/dev/null) && [ -x "$path" ]
}

bits=${1:-}
case $bits in
  32)
    preset=windows triple=i686-w64-mingw32 pe_format=pei-i386 winearch=win32
    loader=/usr/lib/wine/wine
    ;;
  64)
    preset=windows64 triple=x86_64-w64-mingw32 pe_format=pei-x86-64 winearch=win64
    loader=/usr/lib/wine/wine64  # Debian's; wine64 on PATH where there is one
    if installed wine64; then loader=$(command -v wine64); fi
    ;;
  *)
    echo "usage: $0 32|64" >&2
    exit 2
    ;;
esac
part="windows $bits-bit"
build=build/$preset

skip_part() {
  echo "$part: SKIPPED: $*"
  exit 77
}
for tool in "$triple-g++-posix" "$triple-widl" "$triple-windres" "$triple-objdump"; do
  installed "$tool" || skip_part "$tool is not installed (scripts/setup.sh installs it as root)"
done
[ -f /usr/include/wine/wine/windows/oaidl.idl ] ||
  skip_part "libwine-dev is not installed (scripts/setup.sh installs it as root)"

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
note=""
summary() {  # summary [NOTE]: the last line (with the note of the test program); the exit status
  local notes=${1:-}
  if [ -n "$note" ]; then notes=${notes:+$notes; }$note; fi
  echo "$part: $passed passed, $failed failed${notes:+; $notes}"
  if [ "$failed" -eq 0 ]; then exit 0; fi
  exit 1
}
now() { date +%s%N; }
timed() {  # timed LABEL START: how long since START
  local ms=$((($(now) - $2) / 1000000))
  printf '   (%s: %d.%01d s)\n' "$1" $((ms / 1000)) $((ms % 1000 / 100))
}

# ---- build ---------------------------------------------------------------
echo "== $part build ($build)"
t=$(now)
cmake --preset "$preset" >/dev/null
if ! cmake --build --preset "$preset" -j "$(nproc)"; then
  failed=$((failed + 1))
  echo "FAIL the $bits-bit build"
  summary
fi
timed "cross-build" "$t"
dll=$build/com/GNX5D_4A_0501.dll
tests=$build/tests/com/windows/gnx_com_tests.exe

# ---- the DLL, as binutils read it ---------------------------------------------
objdump_p=$("$triple-objdump" -p "$dll")
check "the DLL is a $bits-bit Windows DLL ($pe_format)" \
  grep -q "file format $pe_format\$" <<<"$("$triple-objdump" -f "$dll")"
exports=$(awk '/^\[Ordinal\/Name Pointer\] Table/ {on = 1; next}
               on && /^\t\[/ {print $NF} on && /^$/ {on = 0}' <<<"$objdump_p" | sort | tr '\n' ' ')
check "exactly the four entry points are exported ($exports)" \
  test "$exports" = "DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer "
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$objdump_p" | sort -u | tr '\n' ' ')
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
# Resource type 16 (RT_VERSION) at the top of the resource directory.
check "the DLL has a version resource" \
  grep -qE '^[0-9a-f]+   Entry: ID: 0x000010,' <<<"$objdump_p"
# Its contents as windres reads them back, against server/version_info.h.
version_matches() {
  local h=server/version_info.h rc line missing=0 field
  numbers() { sed -n "s/.*$1 = {\([0-9, ]*\)};.*/\1/p" "$h"; }
  text() { sed -n "s/.*$1 = \"\([^\"]*\)\";.*/\1/p" "$h"; }
  # The string of the block and the constant of version_info.h that holds it.
  local -A strings=([CompanyName]=kCompanyName [ProductName]=kProductName
                    [FileVersion]=kFileVersionText [ProductVersion]=kProductVersionText
                    [InternalName]=kInternalName [OriginalFilename]=kOriginalFilename)
  local language code_page
  language=$(sed -n 's/.*kLanguage = \(0x[0-9A-Fa-f]*\);.*/\1/p' "$h")
  code_page=$(sed -n 's/.*kCodePage = \([0-9]*\);.*/\1/p' "$h")
  local expected=("FILEVERSION $(numbers kFileVersion)" "PRODUCTVERSION $(numbers kProductVersion)"
                  "BLOCK \"$(printf '%04X%04X' "$language" "$code_page")\""
                  "VALUE \"OLESelfRegister\", \"\""
                  "VALUE \"Translation\", $(printf '0x%x' "$language"), $code_page")
  for field in "${!strings[@]}"; do
    expected+=("VALUE \"$field\", \"$(text "${strings[$field]}")\"")
  done
  rc=$("$triple-windres" -J coff -i "$dll" -O rc | sed -e 's/^ *//')
  for line in "${expected[@]}"; do
    if ! grep -qxF -- "$line" <<<"$rc"; then
      echo "   not in the version resource: $line"
      missing=1
    fi
  done
  return "$missing"
}
check "the version resource carries the numbers and strings of server/version_info.h" \
  version_matches

# ---- can this machine run it? ----------------------------------------------------
# Decided by trying wine's loader of this architecture; where it cannot run,
# the run is skipped with its reason (the build and the checks above count).
probe_loader() {
  local out
  if [ ! -x "$loader" ]; then
    if [ "$bits" = 32 ] && ! out=$(scripts/can_run_i386.sh); then
      echo "wine32 is not installed, and $out"
    else
      echo "wine's $bits-bit loader $loader is not installed (scripts/setup.sh installs it as root)"
    fi
    return 1
  fi
  if ! out=$("$loader" --version 2>&1); then
    echo "wine's $bits-bit loader cannot run here ($loader --version: $(tail -1 <<<"$out" | sed -e 's/^.*: //'))"
    return 1
  fi
}
if ! reason=$(probe_loader); then
  summary "run under wine SKIPPED: $reason"
fi

# The expected answers: the portable build's ddhost, brought up to date.
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target ddhost >/dev/null
build/default/ddhost --json describe >"$build/describe.json"

# ---- wine: a fresh prefix ----------------------------------------------------
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX WINESERVER
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/gnx-wine$bits.XXXXXX")
# The server itself rather than a wrapper script; the loader starts this one.
WINESERVER=$(command -v wineserver || true)
for server in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver32; do
  if [ -x "$server" ]; then
    WINESERVER=$server
    break
  fi
done
export WINEARCH=$winearch WINEDEBUG=fixme-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine() { "$loader" "$@"; }
cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.boot.log"
}
trap cleanup EXIT
echo "== wine prefix $WINEPREFIX ($winearch, $loader)"
t=$(now)
if ! wine wineboot -i >"$WINEPREFIX.boot.log" 2>&1; then
  tail -30 "$WINEPREFIX.boot.log"
  failed=$((failed + 1))
  echo "FAIL wineboot -i in a fresh $winearch prefix"
  summary
fi
"$WINESERVER" -w
timed "prefix" "$t"
# One persistent server for all steps; wine's background services take the
# output of the first program, so that one writes nowhere.
"$WINESERVER" -p
wine cmd /c exit 0 </dev/null >/dev/null 2>&1

winpath() { wine winepath -w "$1" 2>/dev/null; }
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
idl=com/idl/GNX5D_4A_0501.idl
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
# Registered twice: the second registration over the first leaves the same
# keys with the same values.
registered_keys() {  # registered_keys WHEN: every key and value, checked after WHEN
  check "ProgID GNX5D_4A_0501.KernelInformation names its CLSID ($1)" \
    query "HKCR\\GNX5D_4A_0501.KernelInformation\\CLSID" "$clsid_ki"
  check "ProgID GNX5D_4A_0501.DDDataModel names its CLSID ($1)" \
    query "HKCR\\GNX5D_4A_0501.DDDataModel\\CLSID" "$clsid_dm"
  local clsid
  for clsid in "$clsid_ki" "$clsid_dm"; do
    check "InprocServer32 of $clsid is the server's path ($1)" \
      query "HKCR\\CLSID\\$clsid\\InprocServer32" "$wdll"
    check "ThreadingModel of $clsid is Apartment ($1)" \
      query "HKCR\\CLSID\\$clsid\\InprocServer32" "Apartment"
  done
  check "the type library $libid 1.0 is registered for $winearch ($1)" \
    query "HKCR\\TypeLib\\$libid\\1.0\\0\\$winearch" "$wdll"
  check "the default interfaces are registered ($1)" default_interfaces
}
default_interfaces() { query "HKCR\\Interface\\$iid_ki" "$libid" && query "HKCR\\Interface\\$iid_dm" "$libid"; }
for when in "once" "twice"; do
  echo "== regsvr32 $wdll ($when)"
  t=$(now)
  check "regsvr32 registers the server ($when)" wine_quiet regsvr32 /s "$wdll"
  timed "regsvr32" "$t"
  registered_keys "registered $when"
done

# ---- the test program --------------------------------------------------------
echo "== gnx_com_tests ($bits-bit)"
t=$(now)
set +e
wine "$tests" --gtest_color=no --expect "$(winpath "$build/describe.json")" \
  2>"$WINEPREFIX/tests.err" | tee "$WINEPREFIX/tests.out"
status=${PIPESTATUS[0]}
set -e
timed "test program" "$t"
# GoogleTest's totals: "[==========] N tests from M test suites ran. ...",
# "[  PASSED  ] N tests.", and where there are any "[  SKIPPED ] N tests,
# listed below:" and "[  FAILED  ] N tests, listed below:".
totals() {  # totals WORD: the count of GoogleTest's line "[  WORD  ] N test(s)", or 0
  local n
  n=$(tr -d '\r' <"$WINEPREFIX/tests.out" |
      sed -n "s/^\[  $1 *\] \([0-9][0-9]*\) tests\{0,1\}[.,].*/\1/p" | tail -1)
  echo "${n:-0}"
}
if ! tr -d '\r' <"$WINEPREFIX/tests.out" | grep -qE '^\[==========\] [0-9]+ tests? from .* ran\.'; then
  echo "   the test program ended without its summary (exit $status):"
  grep -v -e ':err:winediag:' -e 'explorer process' -e 'systray' "$WINEPREFIX/tests.err" | tail -20 || true
  failed=$((failed + 1))
else
  passed=$((passed + $(totals PASSED)))
  failed=$((failed + $(totals FAILED)))
  skipped=$(totals SKIPPED)
  if [ "$skipped" -gt 0 ]; then note="$skipped tests of the test program SKIPPED"; fi
  if [ "$status" -ne 0 ] && [ "$(totals FAILED)" -eq 0 ]; then
    echo "   the test program exited $status"
    failed=$((failed + 1))
  fi
fi

# ---- unregistration ------------------------------------------------------------
# Unregistered twice: the second finds nothing to remove and still succeeds;
# every key is gone after each.
for when in "once" "twice"; do
  echo "== regsvr32 /u $wdll ($when)"
  t=$(now)
  check "regsvr32 /u unregisters the server ($when)" wine_quiet regsvr32 /s /u "$wdll"
  timed "regsvr32 /u" "$t"
  for key in "${keys[@]}"; do
    check "$key is gone (unregistered $when)" absent "$key"
  done
done

summary
