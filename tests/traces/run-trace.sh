#!/usr/bin/env bash
# Prints what orvane-trace makes of one golden-trace input, with the options of
# its "#args" line; "--elevation-host SERVICE" starts a local orvane-elevation
# answering from elevation-service.cells for the run.
#   tests/traces/run-trace.sh build tests/traces/gps/service.in > tests/traces/gps/service.out
# Read the result line by line before committing it.
set -euo pipefail
BUILD="$1"
INPUT="$2"
HERE=$(cd "$(dirname "$0")" && pwd)
ARGS=()
first=$(head -n 1 "$INPUT")
if [[ "$first" == "#args"* ]]; then read -r -a ARGS <<< "${first#\#args}"; fi
SERVICE_PID=""
cleanup() { if [ -n "$SERVICE_PID" ]; then kill "$SERVICE_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
for i in "${!ARGS[@]}"; do
  if [ "${ARGS[$i]}" = "SERVICE" ]; then
    PORTFILE=$(mktemp)
    "$BUILD/bin/orvane-elevation" --port 0 --table "$HERE/elevation-service.cells" > "$PORTFILE" &
    SERVICE_PID=$!
    for _ in $(seq 50); do grep -q "listening on" "$PORTFILE" && break; sleep 0.1; done
    ARGS[$i]=$(sed -n 's/^listening on //p' "$PORTFILE")
    rm -f "$PORTFILE"
  fi
done
"$BUILD/bin/orvane-trace" "${ARGS[@]}" < "$INPUT"
