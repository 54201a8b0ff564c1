#!/usr/bin/env bash
# Runs the engine fuzzer: arbitrary text through the editor's render cycle
# (header filter, verse grouping, reader, layout, drawing, touch-ups, writer,
# XML check) and the lyric extraction, under the address and
# undefined-behaviour sanitizers.
#   scripts/fuzz.sh [SECONDS]         fuzz for SECONDS (default 600): short
#                                     inputs, for crashes and broken drawings
#   scripts/fuzz.sh --slow [SECONDS]  hunt slow inputs: texts up to 64 KB, and
#                                     any input that takes over a second (with
#                                     the sanitizers) is a finding
#   scripts/fuzz.sh --seeds           run the seeds and the shared chant corpus once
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
# The address sanitizer's defaults cost a third of the runs: filling every
# new block, a 256 MB quarantine of freed blocks (page faults) and deep
# allocation stacks. A smaller quarantine still catches a use after free
# within the same run; short stacks still name the faulty function.
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=5}"
if [ "${1:-}" = "--slow" ]; then
  # Texts of a real chant's size and beyond: what is quadratic shows itself
  # as a timeout long before it would hang the editor. Its own corpus, so that
  # the large inputs do not slow the ordinary mode down.
  mkdir -p "$NEUMORA_FUZZ_BUILD/corpus-slow"
  exec "$fuzzer" -max_total_time="${2:-600}" -timeout=1 -max_len=65536 -len_control=0 \
    -dict="$NEUMORA_ROOT/tests/fuzz/gabc.dict" \
    -artifact_prefix="$NEUMORA_FUZZ_BUILD/findings/slow-" "$NEUMORA_FUZZ_BUILD/corpus-slow" "$seeds"
fi
# Inputs of up to 1 KB hold every construct with room to combine them, and
# keep a run short enough for a million in a CI-sized slot. The entropic
# schedule weighs every feature of every run (about half of the time with
# this engine's 30,000 features): the plain schedule runs twice as often.
exec "$fuzzer" -max_total_time="${1:-600}" -timeout=10 -max_len=1024 -len_control=20 -entropic=0 \
  -dict="$NEUMORA_ROOT/tests/fuzz/gabc.dict" \
  -artifact_prefix="$NEUMORA_FUZZ_BUILD/findings/" "$NEUMORA_FUZZ_BUILD/corpus" "$seeds"
