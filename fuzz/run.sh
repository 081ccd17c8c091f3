#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from the seed corpus:
#   fuzz/run.sh TARGET SECONDS SEEDS WORK [more libFuzzer options]
# New inputs go to WORK/corpus (the seeds are only read); an input that breaks a property,
# crashes or hangs goes to WORK/artifacts, and the run fails.
set -euo pipefail
target=$1 seconds=$2 seeds=$3 work=$4
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"
