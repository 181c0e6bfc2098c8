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
# Where the kernel runs no 32-bit program, wine's 32-bit loader runs through
# QEMU's user-mode emulation, if scripts/setup.sh could set it up
# (scripts/i386_emulation.sh): every wine step under `nice`. There a run that
# the machine cannot carry out (the prefix cannot be made, the emulator
# crashes, the steps outlast their time) is SKIPPED with its last error line;
# a wrong answer, or a step that fails by itself, is a failure as anywhere.
# All wine steps of a run share one bound of GNX_WINE_SECONDS seconds (300
# natively, 360 under the emulation); a step still running then is stopped.
#
# Its last line is the summary:
#   windows N-bit: N passed, N failed[; run under wine SKIPPED: REASON]
#   windows 32-bit: N passed, N failed; run under wine through qemu-i386 SKIPPED: LINE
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
emulator=""  # the emulator that wine's loader runs through, if any
check() {  # check DESCRIPTION COMMAND...: one counted step
  local what=$1 why
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "PASS $what"
  else
    if why=$(trouble); then run_skipped "$what" "$why"; fi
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
if ! cmake --build --preset "$preset" -j "${GNX_WINDOWS_JOBS:-$(nproc)}"; then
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
slow=()
if [ "$bits" = 32 ] && emulator=$(scripts/i386_emulation.sh emulator); then
  echo "== wine's 32-bit loader runs through ${emulator% *} (qemu ${emulator##* })"
  emulator=qemu-i386
  slow=(nice -n 10)
fi
wine_seconds=${GNX_WINE_SECONDS:-$([ -n "$emulator" ] && echo 360 || echo 300)}

# The expected answers: the portable build's ddhost, brought up to date.
# scripts/test.sh builds the default preset meanwhile: the lock keeps the two
# builds of one build folder from running at once.
mkdir -p build
flock build/default.lock sh -c \
  '{ [ -f build/default/build.ninja ] || cmake --preset default; } && cmake --build --preset default --target ddhost' >/dev/null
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
# Every wine step within what is left of the run's bound; a step stopped
# there is noted in $WINEPREFIX/timed_out.
deadline=$(($(date +%s) + wine_seconds))
left() {
  local n=$((deadline - $(date +%s)))
  echo $((n > 0 ? n : 1))
}
bounded() {  # bounded WHAT COMMAND...: COMMAND within what is left of the bound
  local what=$1 status=0
  shift
  timeout -k 10 "$(left)" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "$what was stopped: the wine steps took more than their $wine_seconds s" \
         "(GNX_WINE_SECONDS)" | tee -a "$WINEPREFIX/timed_out" >&2
  fi
  return "$status"
}
wine() { bounded "wine $1" "${slow[@]}" "$loader" "$@"; }
# Under the emulation: why the machine could not carry out the run (a step
# stopped at the bound, or the emulator's own last message), if it could not.
trouble() {
  [ -n "$emulator" ] || return 1
  if [ -s "$WINEPREFIX/timed_out" ]; then
    tail -1 "$WINEPREFIX/timed_out"
    return 0
  fi
  { cat "$WINEPREFIX"/*.err "$WINEPREFIX.boot.log" 2>/dev/null || true; } | tr -d '\r' |
    grep -E '^qemu(-i386)?: ' | tail -1 | grep .
}
run_skipped() {  # run_skipped STEP REASON: the rest of the run is skipped; the summary says why
  echo "SKIPPED $1 and the rest of the run under wine through $emulator: $2"
  summary "run under wine through $emulator SKIPPED: $2"
}
last_error() {  # last_error FILE: its last line that tells of an error, else its last line
  local lines
  lines=$(tr -d '\r' <"$1" | grep -v -e ':err:winediag:' -e 'explorer process' -e ':err:systray:' |
          sed -e '/^[[:space:]]*$/d') || true
  grep -E '^qemu|err:|^wine: |rror' <<<"$lines" | tail -1 || tail -1 <<<"$lines"
}
cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  # Wine's programs of this prefix that the server did not know yet (slow to
  # start under the emulation).
  local env pid
  for env in /proc/[0-9]*/environ; do
    pid=${env#/proc/} pid=${pid%/environ}
    case $(readlink "/proc/$pid/exe" 2>/dev/null) in */wine/* | */qemu-i386*) ;; *) continue ;; esac
    if tr '\0' '\n' <"$env" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      kill -KILL "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$WINEPREFIX" "$WINEPREFIX.boot.log"
}
trap cleanup EXIT
trap 'exit 143' INT TERM  # a stop still cleans up
echo "== wine prefix $WINEPREFIX ($winearch, $loader${emulator:+ through $emulator}," \
     "within $wine_seconds s)"
t=$(now)
run_start=$t
# wineboot and the programs it starts, until the server is idle.
if ! wine wineboot -i >"$WINEPREFIX.boot.log" 2>&1 ||
   ! bounded "wineboot's programs" "$WINESERVER" -w 2>>"$WINEPREFIX.boot.log"; then
  if [ -n "$emulator" ]; then
    run_skipped "wineboot -i" "$(trouble || last_error "$WINEPREFIX.boot.log")"
  fi
  tail -30 "$WINEPREFIX.boot.log"
  failed=$((failed + 1))
  echo "FAIL wineboot -i in a fresh $winearch prefix"
  summary
fi
timed "prefix" "$t"
# One persistent server for all steps; wine's background services take the
# output of the first program, so that one writes nowhere.
"$WINESERVER" -p
wine cmd /c exit 0 </dev/null >/dev/null 2>>"$WINEPREFIX/steps.err" || true

# Wine's messages of the steps whose output is read go to steps.err.
winpath() { wine winepath -w "$1" 2>>"$WINEPREFIX/steps.err"; }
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
wdll=$(winpath "$dll") || true
check "winepath gives the server's Windows path ($wdll)" test -n "$wdll"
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
  out=$(wine reg query "$1" /s 2>>"$WINEPREFIX/steps.err" | tr -d '\r') || return 1
  [ -z "${2:-}" ] || grep -qiF -- "$2" <<<"$out"
}
# reg ends with 1 where the key is not there (not a crash, nor a stop at the bound).
absent() {
  local status=0
  wine reg query "$1" >/dev/null 2>>"$WINEPREFIX/steps.err" || status=$?
  [ "$status" -eq 1 ]
}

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
  if why=$(trouble); then run_skipped "the test program" "$why"; fi
  echo "   the test program ended without its summary (exit $status):"
  grep -v -e ':err:winediag:' -e 'explorer process' -e 'systray' "$WINEPREFIX/tests.err" | tail -20 || true
  failed=$((failed + 1))
else
  passed=$((passed + $(totals PASSED)))
  failed=$((failed + $(totals FAILED)))
  skipped=$(totals SKIPPED)
  if [ "$skipped" -gt 0 ]; then note="$skipped tests of the test program SKIPPED"; fi
  if [ "$status" -ne 0 ] && [ "$(totals FAILED)" -eq 0 ]; then
    if why=$(trouble); then run_skipped "the end of the test program" "$why"; fi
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
timed "run under wine" "$run_start"

summary
