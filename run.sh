#!/usr/bin/env bash
# ./run.sh        install what is needed, build, prepare the demo and start the console
# ./run.sh test   install what is needed, build and run every test headless
# ./run.sh build  install and build only
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD="$ROOT/build"
JOBS=$(nproc 2>/dev/null || echo 2)

bash scripts/install-deps.sh

cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/orvane-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Qt WebEngine refuses to start its sandbox as root.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

case "${1:-run}" in
  test)
    # A short run of the decoder's fuzz target first, so that CTest's summary stays
    # the last lines; scripts/fuzz.sh SECONDS runs a longer campaign.
    bash scripts/fuzz.sh "${ORVANE_FUZZ_SECONDS:-60}"
    cd "$BUILD"
    # One X server and one session bus for the whole run; the tests share them, and
    # no test waits for libdbus to start a bus.
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24" \
      ctest --output-on-failure -j "$JOBS"
    ;;
  build)
    ;;
  run)
    exec bash scripts/demo.sh "$BUILD"
    ;;
  *)
    echo "usage: $0 [run|test|build]" >&2
    exit 2
    ;;
esac
