#!/usr/bin/env bash
# What one checker run costs, measured beside the floors the machine sets:
#   start-up    the checker that release ships (musl) on a one-line test, against the floor (a
#               program whose _start exits), the least check (opens three files, reads two,
#               writes "ok  \r\n"), a static no-op on the system's C library, and the checker
#               built on that library;
#   blank tail  "42", a line break and 1 GiB of spaces and line breaks, against cat;
#   memory      the peak resident set of both runs, against the floor's.
# The programs of a measurement run in turn, so that all see the same drift of the machine's
# speed, and ratios are of the median times. Needs what the test build needs, musl, Google
# Benchmark (libbenchmark-dev), GNU time and 1 GiB free under TMPDIR. Exits with 1 when a
# target is missed.
#
#   bench/run.sh      environment: STARTUP_ROUNDS (default 3000), TAIL_ROUNDS (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cmake --workflow --preset bench >/dev/null
checker=$root/build/bench/musl/checker
system_checker=$root/build/bench/checker
floor=$root/build/bench/bench/floor
least=$root/build/bench/bench/least_check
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

# Runs spawn_loop and shows its report; ratio B A then gives the ratio of command B's median to
# command A's (numbered from 1 in the order given).
measure() {
  report=$("$spawn" "$@")
  echo "$report"
}
ratio() { awk -v key="ratio $1/$2:" '$1 " " $2 == key { sub(",", "", $4); print $4 }' <<<"$report"; }
# The median of five peaks: GNU time's figure wanders by some pages from run to run.
peak() {
  for _ in 1 2 3 4 5; do /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; done | sort -n | sed -n 3p
}

echo "start-up, each on a one-line test: 1 floor, 2 least check, 3 static no-op (system C" \
  "library), 4 checker on the system C library, 5 checker on musl"
measure "${STARTUP_ROUNDS:-3000}" -- "$floor" -- "$least" input.txt output.txt answer.txt \
  -- "$noop" -- "$system_checker" input.txt output.txt answer.txt \
  -- "$checker" input.txt output.txt answer.txt
over_floor=$(ratio 5 1) over_least=$(ratio 5 2) over_noop=$(ratio 5 3) over_system=$(ratio 5 4)
least_over_floor=$(ratio 2 1) noop_over_floor=$(ratio 3 1) system_over_floor=$(ratio 4 1)
echo
echo "blank tail: 1 cat, 2 checker, on 1 GiB"
measure "${TAIL_ROUNDS:-11}" -- "$cat" tail.txt -- "$checker" input.txt tail.txt answer.txt
tail=$(ratio 2 1)
floor_peak=$(peak "$floor")
small_peak=$(peak "$checker" input.txt output.txt answer.txt)
tail_peak=$(peak "$checker" input.txt tail.txt answer.txt)
noop_peak=$(peak "$noop")

missed=0
# Prints a figure, its target and whether it is met; the target is a ratio or a size in KiB.
report_line() {
  local what=$1 value=$2 limit=$3 unit=$4 met
  met=$(awk -v v="$value" -v limit="$limit" 'BEGIN { print (v <= limit ? "within" : "OVER") }')
  [ "$met" = within ] || missed=1
  printf '%-50s %8s%s   %s %s%s\n' "$what" "$value" "$unit" "$met" "$limit" "$unit"
}
echo
report_line "start-up, checker / least check" "$over_least" 1.15 ""
report_line "start-up, checker / floor" "$over_floor" 1.27 ""
printf '%-50s %8s\n' "start-up, checker / static no-op" "$over_noop"
printf '%-50s %8s\n' "start-up, checker / checker on system C library" "$over_system"
printf '%-50s %8s\n' "start-up, least check / floor" "$least_over_floor"
printf '%-50s %8s\n' "start-up, static no-op / floor" "$noop_over_floor"
printf '%-50s %8s\n' "start-up, checker on system C library / floor" "$system_over_floor"
report_line "blank tail, checker / cat" "$tail" 1.5 ""
report_line "peak resident set, one-line test" "$small_peak" $((floor_peak + 64)) " KiB"
report_line "peak resident set, 1 GiB blank tail" "$tail_peak" $((floor_peak + 64)) " KiB"
printf '%-50s %8s KiB\n' "peak resident set, floor" "$floor_peak"
printf '%-50s %8s KiB\n' "peak resident set, static no-op" "$noop_peak"
exit "$missed"
