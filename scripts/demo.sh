#!/usr/bin/env bash
# Starts the console on this machine's demo installation:
#   1. a settings file with defaults when there is none (ORVANE_SETTINGS, or
#      ~/.config/orvane/orvane.ini), readable by its owner only;
#   2. the demo databases (central DB_TARVIK, user DB_DEMO) in the settings'
#      SQLite folder when they are missing (default ~/.local/share/orvane/databases);
#   3. the services of the live demo, when scripts/demo-services.sh is there
#      (local broker and box simulator; it may define demo_services_stop);
#   4. the console. Log in as "demo" with the password "orvane-demo".
set -euo pipefail
BUILD="$1"
ROOT=$(cd "$(dirname "$0")/.." && pwd)

"$BUILD/bin/orvane-demo-db" --write-settings

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run ./run.sh from a desktop session (or under xvfb-run to try it headless)." >&2
  exit 2
fi

if [ -f "$ROOT/scripts/demo-services.sh" ]; then
  # shellcheck source=/dev/null
  source "$ROOT/scripts/demo-services.sh" "$BUILD"
fi

status=0
"$BUILD/bin/Orvane" || status=$?
if declare -F demo_services_stop >/dev/null; then demo_services_stop; fi
exit "$status"
