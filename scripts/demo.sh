#!/usr/bin/env bash
# Starts the console on this machine's demo installation:
#   1. a settings file with defaults when there is none (ORVANE_SETTINGS, or
#      ~/.config/orvane/orvane.ini), readable by its owner only;
#   2. the demo databases (central DB_TARVIK, user DB_DEMO) in the settings'
#      SQLite folder when they are missing (default ~/.local/share/orvane/databases);
#   3. the local elevation service on port 5000, unless something answers there;
#   4. the services of the live demo, when scripts/demo-services.sh is there
#      (local broker and box simulator; it may define demo_services_stop);
#   5. the console. Log in as "demo" with the password "orvane-demo".
# Everything this script starts is stopped when the console ends.
set -euo pipefail
BUILD="$1"
ROOT=$(cd "$(dirname "$0")/.." && pwd)

"$BUILD/bin/orvane-demo-db" --write-settings

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run ./run.sh from a desktop session (or under xvfb-run to try it headless)." >&2
  exit 2
fi

ELEVATION_PID=""
stop_all() {
  if declare -F demo_services_stop >/dev/null; then demo_services_stop; fi
  if [ -n "$ELEVATION_PID" ]; then kill "$ELEVATION_PID" 2>/dev/null || true; fi
}
trap stop_all EXIT

# The elevation service the console asks on port 5000 (the demo's terrain).
if [ -x "$BUILD/bin/orvane-elevation" ] && ! (exec 3<>/dev/tcp/127.0.0.1/5000) 2>/dev/null; then
  "$BUILD/bin/orvane-elevation" --port 5000 >/dev/null &
  ELEVATION_PID=$!
  sleep 0.3
fi

if [ -f "$ROOT/scripts/demo-services.sh" ]; then
  # shellcheck source=/dev/null
  source "$ROOT/scripts/demo-services.sh" "$BUILD"
fi

"$BUILD/bin/Orvane"
