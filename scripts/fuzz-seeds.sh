#!/usr/bin/env bash
# scripts/fuzz-seeds.sh OUTDIR
# Turns every golden-trace input (tests/traces/<group>/<name>.in) into one seed of
# the decoder's fuzz target, OUTDIR/<group>-<name>: its messages and the directives
# that set what they meet, without comments, command-line options and dumps; adds
# the seeds in tests/fuzz/seeds.
set -euo pipefail
OUT=${1:?usage: scripts/fuzz-seeds.sh OUTDIR}
TRACES="$(cd "$(dirname "$0")/.." && pwd)/tests/traces"
mkdir -p "$OUT"
find "$TRACES" -name '*.in' -print0 | while IFS= read -r -d '' input; do
  rel=${input#"$TRACES"/}
  name=${rel%.in}
  grep -v -E '^(##|#args|#dump|#$)' "$input" > "$OUT/${name//\//-}" || true
done
# Inputs written for the fuzz target itself: what the traces cannot give, such as
# the elevation service's replies.
cp "$(dirname "$TRACES")/fuzz/seeds/"* "$OUT/"
