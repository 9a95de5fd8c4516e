#!/usr/bin/env bash
# Starts the console with its embedded defaults. Until the main window lands this
# shows the decoding core at work on a short recorded sample.
set -euo pipefail
BUILD="$1"
ROOT=$(cd "$(dirname "$0")/.." && pwd)

# The elevation service the console asks on port 5000 (synthetic terrain), unless
# something answers there already; stopped when the demo ends.
ELEVATION_PID=""
stop_elevation() { if [ -n "$ELEVATION_PID" ]; then kill "$ELEVATION_PID" 2>/dev/null || true; fi; }
trap stop_elevation EXIT
if [ -x "$BUILD/bin/orvane-elevation" ] && ! (exec 3<>/dev/tcp/127.0.0.1/5000) 2>/dev/null; then
  "$BUILD/bin/orvane-elevation" --port 5000 >/dev/null &
  ELEVATION_PID=$!
  sleep 0.3
fi

if [ -x "$BUILD/bin/Orvane" ]; then
  "$BUILD/bin/Orvane"
  exit $?
fi
echo "The console window is not built yet; decoding a sample of box messages:"
"$BUILD/bin/orvane-trace" --locale it_IT < "$ROOT/tests/traces/dispatch/dispatch.in"
echo
echo "GPS records, the ground elevation coming from the local elevation service:"
printf '%s\n' "#reset_tracking" \
  "I-ABCD/Z	1" \
  "I-ABCD/N	745.46427,9.18951,1250,85.0,270,1" \
  "I-ABCD/N	745.46627,9.19051,1300,92.0,272,1" \
  "#dump elevation" |
  "$BUILD/bin/orvane-trace" --locale it_IT --elevation-host 127.0.0.1:5000
