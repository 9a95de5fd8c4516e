#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS [libFuzzer options...]
# Builds the decoding core's fuzz target with clang (libFuzzer with the address and
# undefined-behaviour sanitizers) in build-fuzz/ and runs it for SECONDS seconds,
# seeded from tests/traces. The corpus grows in build-fuzz/corpus from run to run; an
# input that crashes, hangs or trips a sanitizer is kept in build-fuzz/findings/ and
# the script fails. Further options go to libFuzzer (-fork=4 runs four processes at
# a time).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
RUN_SECONDS=${1:?usage: scripts/fuzz.sh SECONDS [libFuzzer options...]}
shift
BUILD=${ORVANE_FUZZ_BUILD:-$ROOT/build-fuzz}
JOBS=${ORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  LAUNCHER=()
  if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANE_FUZZ=ON "${LAUNCHER[@]}" > "$BUILD.configure.log" 2>&1 ||
    { cat "$BUILD.configure.log" >&2; exit 1; }
  rm -f "$BUILD.configure.log"
fi
cmake --build "$BUILD" --target fuzz_decoder -j "$JOBS" > "$BUILD/fuzz-build.log" 2>&1 ||
  { tail -n 40 "$BUILD/fuzz-build.log" >&2; exit 1; }

rm -rf "$BUILD/seeds"
bash scripts/fuzz-seeds.sh "$BUILD/seeds"
mkdir -p "$BUILD/corpus" "$BUILD/findings"

SUPP="$ROOT/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$SUPP/ubsan.supp"

echo "fuzz: running the decoder's fuzz target for $RUN_SECONDS s (log: $BUILD/fuzz.log)"
status=0
# Fork mode: the fuzzing runs in child processes started afresh every few seconds,
# so a long campaign stays fast and small (the sanitizers' own bookkeeping grows
# with every execution of one process).
"$BUILD/bin/fuzz_decoder" -fork=1 -ignore_timeouts=0 -ignore_ooms=0 \
  -max_total_time="$RUN_SECONDS" -timeout=10 \
  -dict="$ROOT/tests/fuzz/decoder.dict" -artifact_prefix="$BUILD/findings/" "$@" \
  "$BUILD/corpus" "$BUILD/seeds" \
  > "$BUILD/fuzz.log" 2>&1 || status=$?

# The parent's progress lines: "#EXECUTIONS: cov: ... corp: ...".
runs=$(sed -n 's/^#\([0-9][0-9]*\): .*/\1/p' "$BUILD/fuzz.log" | tail -n 1)
corpus=$(find "$BUILD/corpus" -type f | wc -l)
if [ "$status" -ne 0 ]; then
  tail -n 60 "$BUILD/fuzz.log" >&2
  echo "fuzz: FAILED after ${runs:-?} executions; inputs kept in $BUILD/findings/:" >&2
  ls -1 "$BUILD/findings" >&2
  exit 1
fi
echo "fuzz: ${runs:-?} executions, corpus $corpus inputs, no findings"
