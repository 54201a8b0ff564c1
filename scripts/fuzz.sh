#!/usr/bin/env bash
# Runs the engine fuzzer: arbitrary text through the reader and the layout of
# every element, under the address and undefined-behaviour sanitizers.
#   scripts/fuzz.sh [SECONDS]        fuzz for SECONDS (default 600)
#   scripts/fuzz.sh --seeds          run the seeds and the shared chant corpus once
# Findings are written to build-fuzz/findings/.
set -uo pipefail
source "$(dirname "$0")/setup.sh"

NEUMORA_FUZZ_BUILD="$NEUMORA_ROOT/build-fuzz"
neumora_install_packages "${NEUMORA_PACKAGES[@]}" || exit 1
neumora_quietly cmake -S "$NEUMORA_ROOT" -B "$NEUMORA_FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DNEUMORA_FUZZ=ON || exit 1
neumora_quietly cmake --build "$NEUMORA_FUZZ_BUILD" -j "$(nproc)" --target neumora-fuzz-engine || exit 1

fuzzer="$NEUMORA_FUZZ_BUILD/tests/fuzz/neumora-fuzz-engine"
seeds="$NEUMORA_ROOT/tests/fuzz/corpus"
if [ "${1:-}" = "--seeds" ]; then
  corpus="$NEUMORA_ROOT/../shared/corpus"
  [ -d "$corpus" ] || corpus=""
  exec "$fuzzer" -runs=0 "$seeds" $corpus
fi
mkdir -p "$NEUMORA_FUZZ_BUILD/corpus" "$NEUMORA_FUZZ_BUILD/findings"
exec "$fuzzer" -max_total_time="${1:-600}" -timeout=10 -max_len=4096 -len_control=20 \
  -dict="$NEUMORA_ROOT/tests/fuzz/gabc.dict" \
  -artifact_prefix="$NEUMORA_FUZZ_BUILD/findings/" "$NEUMORA_FUZZ_BUILD/corpus" "$seeds"
