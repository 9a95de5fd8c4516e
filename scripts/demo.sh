#!/usr/bin/env bash
# Starts the console with its embedded defaults. Until the main window lands this
# shows the decoding core at work on a short recorded sample.
set -euo pipefail
BUILD="$1"
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$BUILD/bin/Orvane" ]; then
  exec "$BUILD/bin/Orvane"
fi
echo "The console window is not built yet; decoding a sample of box messages:"
"$BUILD/bin/orvane-trace" --locale it_IT < "$ROOT/tests/traces/dispatch/dispatch.in"
