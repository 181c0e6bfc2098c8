#!/usr/bin/env bash
# The Windows part of the tests: the COM server GNX5D_4A_0501.dll built for
# 64-bit and for 32-bit Windows, each checked and run under wine by
# scripts/windows_part.sh (see there for the steps). The 64-bit server runs
# under wine64 in a win64 prefix, the 32-bit one under wine in a win32 prefix,
# each where this machine can execute it (decided by trying wine's loader);
# where it cannot, that run reports itself as SKIPPED with the reason and the
# other still runs and counts. Where nothing could be built it reports the
# Windows part as SKIPPED (exit 0); a skipped part is never reported as
# passed. GNX_SKIP_WINDOWS=1 skips it too.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${GNX_SKIP_WINDOWS:-0}" = 1 ]; then
  echo "== Windows part SKIPPED: GNX_SKIP_WINDOWS=1"
  exit 0
fi

# The two parts run side by side: most of a run under wine is waiting on
# wine's server and programs, not computing. Each writes its own log, shown
# whole when both have ended.
logs=$(mktemp -d "${TMPDIR:-/tmp}/gnx-windows.XXXXXX")
pids=()
stop_parts() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true; done
}
trap 'stop_parts; rm -rf "$logs"' EXIT
trap 'exit 130' INT TERM
set -m  # each part in its own process group, so that a stop reaches its programs
for bits in 64 32; do
  scripts/windows_part.sh "$bits" >"$logs/$bits.log" 2>&1 &
  pids+=($!)
done
set +m
echo "== Windows 64-bit and 32-bit parts running side by side (their logs follow when both end)"
summaries=()
skipped=()
failed=0
index=0
for bits in 64 32; do
  set +e
  wait "${pids[$index]}"
  status=$?
  set -e
  index=$((index + 1))
  echo "== Windows $bits-bit part"
  cat "$logs/$bits.log"
  line=$(grep "^windows $bits-bit: " "$logs/$bits.log" | tail -1 || true)
  case $status in
    0) summaries+=("$line") ;;
    77) skipped+=("$line") ;;
    *)
      failed=1
      summaries+=("${line:-windows $bits-bit: ended without its summary (exit $status)}")
      ;;
  esac
done
pids=()

if [ ${#summaries[@]} -eq 0 ]; then
  echo "== Windows part SKIPPED: nothing could be built"
  printf '%s\n' "${skipped[@]}"
  exit 0
fi
echo "== Windows part"
printf '%s\n' "${summaries[@]}" "${skipped[@]}"
exit "$failed"
