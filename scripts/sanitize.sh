#!/usr/bin/env bash
# scripts/sanitize.sh [ctest options...]
# Builds everything with the address and undefined-behaviour sanitizers
# (-DORVANE_SANITIZE=ON) in build-sanitize/ and runs the whole test suite there,
# headless and with a session bus of its own. Reports that come from third-party
# libraries are suppressed by the lists in tests/sanitizers/ (each entry says why);
# any other report fails the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ORVANE_SANITIZE_BUILD:-$ROOT/build-sanitize}
JOBS=${ORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  LAUNCHER=()
  if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON \
    "${LAUNCHER[@]}" > /dev/null
fi
cmake --build "$BUILD" -j "$JOBS"

SUPP="$ROOT/tests/sanitizers"
# new_delete_type_mismatch=0: Chromium inside Qt WebEngine deletes objects through a
# base class of another size (its own code); AddressSanitizer cannot suppress that
# check for one library, so it is off for the run.
export ASAN_OPTIONS="detect_leaks=1:new_delete_type_mismatch=0"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$SUPP/ubsan.supp"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/orvane-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

cd "$BUILD"
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --output-on-failure -j "$JOBS" "$@"
