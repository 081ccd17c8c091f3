#!/usr/bin/env bash
# clang-tidy (.clang-tidy) and cppcheck on the checker's own code: include/, programs/,
# checklib/ and platform/, and on the example checker that setters start from
# (examples/custom-checker/). Any finding fails. clang-tidy sees the sources this machine
# compiles; cppcheck needs no compiler and reads every platform file.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/analysis
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

sources=(programs/*.cc programs/checker-run/*.cc checklib/*.cc platform/*_posix.cc)
echo "clang-tidy: ${sources[*]}"
# One source a run, as many at once as the machine has cores (up to eight): each takes seconds
# of one core. clang-tidy counts the warnings it hid in system headers; only its findings are of
# interest.
jobs=$(nproc)
[ "$jobs" -le 8 ] || jobs=8
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet 2>&1 |
  { grep -v ' warnings generated\.$' || true; }
# The example is a project of its own, outside the build: its flags are given here.
examples=(examples/custom-checker/*.cc)
echo "clang-tidy: ${examples[*]}"
clang-tidy --quiet "${examples[@]}" -- -std=c++17 -fno-exceptions -fno-rtti -I include 2>&1 |
  { grep -v ' warnings generated\.$' || true; }

echo "cppcheck: include programs checklib platform examples/custom-checker"
cppcheck --std=c++17 --language=c++ --enable=warning,style,performance,portability \
  --suppressions-list=tools/cppcheck-suppressions.txt --inline-suppr --error-exitcode=1 \
  --quiet -I include -I . include programs checklib platform examples/custom-checker

echo "static analysis: clean"
