#!/usr/bin/env bash
# The live side of the demo: a local mosquitto listening on loopback only and the
# box simulator flying the demo aircraft, so that Connect shows a live aircraft
# within seconds. Sourced by demo.sh with the build folder as argument: starts the
# broker (unless one already answers on the port) and the simulator in the
# background, and defines demo_services_stop, which stops both by process id.
# The broker port comes from the installation settings (8081 when not set there).

LIVE_DEMO_PIDS=()

live_demo_settings_file() {
  echo "${ORVANE_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/orvane/orvane.ini}"
}

# Value of KEY in [SECTION] of the settings file (case-insensitive), or empty.
live_demo_setting() {
  local file section="$1" key="$2"
  file=$(live_demo_settings_file)
  [ -r "$file" ] || return 0
  awk -v s="$section" -v k="$key" '
    BEGIN { s = tolower(s); k = tolower(k) }
    /^\[/ { in_s = (tolower($0) == "[" s "]"); next }
    in_s { i = index($0, "="); if (i && tolower(substr($0, 1, i - 1)) == k) { print substr($0, i + 1); exit } }
  ' "$file"
}

live_demo_port() {
  local port
  port=$(live_demo_setting broker port)
  [[ "$port" =~ ^[0-9]+$ ]] || port=8081
  echo "$port"
}

# Registrations the simulator flies: ORVANE_DEMO_AIRCRAFT (comma-separated) or
# the aircraft of the demo database, or a single demo aircraft.
live_demo_aircraft() {
  if [ -n "${ORVANE_DEMO_AIRCRAFT:-}" ]; then echo "$ORVANE_DEMO_AIRCRAFT"; return; fi
  local folder list=""
  folder=$(live_demo_setting database sqlite_folder)
  for db in "$folder"/*/ANA.sqlite; do
    [ -r "$db" ] || continue
    list=$(sqlite3 "$db" "SELECT MARCHE FROM ANAAERO WHERE SIM_SN = 'N' AND GLIDERSN = 'N' ORDER BY MARCHE;" 2>/dev/null | paste -sd, - || true)
    [ -n "$list" ] && break
  done
  echo "${list:-I-DEMO}"
}

live_demo_listening() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

live_demo_start() {
  local build="$1" root port dir aircraft
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  port=$(live_demo_port)
  dir="$root/.demo/broker"
  mkdir -p "$dir"
  if live_demo_listening "$port"; then
    echo "A broker already answers on 127.0.0.1:$port; using it."
  else
    local mosquitto
    mosquitto=$(command -v mosquitto || echo /usr/sbin/mosquitto)
    {
      echo "listener $port 127.0.0.1"
      echo "allow_anonymous true"
      echo "persistence false"
      echo "log_dest file $dir/mosquitto.log"
      [ "$(id -u)" -eq 0 ] && echo "user root"
    } > "$dir/mosquitto.conf"
    "$mosquitto" -c "$dir/mosquitto.conf" >/dev/null 2>&1 &
    LIVE_DEMO_PIDS+=($!)
    for _ in $(seq 50); do live_demo_listening "$port" && break; sleep 0.1; done
    if ! live_demo_listening "$port"; then
      echo "The local broker did not start; see $dir/mosquitto.log" >&2
      return 1
    fi
    echo "Local broker on 127.0.0.1:$port."
  fi
  aircraft=$(live_demo_aircraft)
  "$build/bin/orvane-boxsim" --port "$port" --registrations "$aircraft" --rate 10 \
    > "$dir/boxsim.log" 2>&1 &
  LIVE_DEMO_PIDS+=($!)
  echo "Simulated boxes flying: $aircraft (pick one and press Connect)."
}

live_demo_stop() {
  local pid
  # The simulator first, so that it reports its boxes offline to the broker.
  for ((i = ${#LIVE_DEMO_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${LIVE_DEMO_PIDS[$i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  LIVE_DEMO_PIDS=()
}

demo_services_stop() { live_demo_stop; }

if [ -n "${1:-}" ]; then
  live_demo_start "$1" || echo "The live demo is not running; Connect will show the broker's state." >&2
fi
