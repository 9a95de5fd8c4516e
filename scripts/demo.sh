#!/usr/bin/env bash
# Starts the console with its embedded defaults, beside a local broker and the box
# simulator, and stops those two when the console exits. Until the main window
# lands this shows the decoding core at work on a short recorded sample.
set -euo pipefail
BUILD="$1"
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$BUILD/bin/Orvane" ]; then
  . "$ROOT/scripts/live-demo.sh"
  trap live_demo_stop EXIT
  live_demo_start "$BUILD"
  "$BUILD/bin/Orvane"
  exit $?
fi
echo "The console window is not built yet; decoding a sample of box messages:"
"$BUILD/bin/orvane-trace" --locale it_IT < "$ROOT/tests/traces/dispatch/dispatch.in"
