#!/usr/bin/env bash
# What one checker run costs, measured beside the floor the machine sets:
#   start-up    a one-line test, against a static no-op built by the same compiler;
#   blank tail  "42", a line break and 1 GiB of spaces and line breaks, against cat;
#   memory      the peak resident set of both runs.
# Each pair is run alternately, so that both see the same drift of the machine's speed, and
# the ratio of the median times is printed. Needs what the release build needs, Google
# Benchmark (libbenchmark-dev), GNU time and 1 GiB free under TMPDIR.
#
#   bench/run.sh      environment: STARTUP_ROUNDS (default 3000), TAIL_ROUNDS (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cmake --workflow --preset bench >/dev/null
checker=$root/build/bench/checker
noop=$root/build/bench/bench/noop
spawn=$root/build/bench/bench/spawn_loop
cat=$(command -v cat)

work=$(mktemp -d "${TMPDIR:-/tmp}/checker-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"  # a judge runs the checker in the test's directory, on short names
printf '1 2\n' >input.txt
printf '42\n' >output.txt
printf '42\n' >answer.txt
{
  printf '42\n'
  # yes ends by a broken pipe once head has its gigabyte.
  { yes "$(printf '%1023s' '')" || true; } | head -c $((1 << 30))
} >tail.txt

# Both runs must be accepted, or the figures would be of something else.
"$checker" input.txt output.txt answer.txt >/dev/null
"$checker" input.txt tail.txt answer.txt >/dev/null

# Runs spawn_loop, shows its report and keeps its ratio of the medians in $ratio.
measure() {
  local report
  report=$("$spawn" "$@")
  echo "$report"
  ratio=$(awk '/^ratio/ { sub(",", "", $4); print $4 }' <<<"$report")
}
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

echo "start-up: static no-op (A), checker on a one-line test (B)"
measure "${STARTUP_ROUNDS:-3000}" -- "$noop" -- "$checker" input.txt output.txt answer.txt
startup=$ratio
echo "blank tail: cat (A), checker (B), on 1 GiB"
measure "${TAIL_ROUNDS:-11}" -- "$cat" tail.txt -- "$checker" input.txt tail.txt answer.txt
tail=$ratio
small_peak=$(peak "$checker" input.txt output.txt answer.txt)
tail_peak=$(peak "$checker" input.txt tail.txt answer.txt)
noop_peak=$(peak "$noop")

verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "within" : "OVER") }'; }
echo
printf '%-44s %8s   %s\n' "start-up, checker / static no-op" "$startup" "$(verdict "$startup" 1.10) 1.10"
printf '%-44s %8s   %s\n' "blank tail, checker / cat" "$tail" "$(verdict "$tail" 1.5) 1.5"
printf '%-44s %5s KiB   %s\n' "peak resident set, one-line test" "$small_peak" "$(verdict "$small_peak" 1023) 1 MiB"
printf '%-44s %5s KiB   %s\n' "peak resident set, 1 GiB blank tail" "$tail_peak" "$(verdict "$tail_peak" 1023) 1 MiB"
printf '%-44s %5s KiB\n' "peak resident set, static no-op" "$noop_peak"
