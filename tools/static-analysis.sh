#!/usr/bin/env bash
# clang-tidy (.clang-tidy) and cppcheck on the checker's own code: checker/, checkers/,
# checklib/ and platform/. Any finding fails. clang-tidy sees the sources this machine compiles; cppcheck
# needs no compiler and reads every platform file.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/analysis
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

sources=(checker/*.cc checkers/*.cc checklib/*.cc platform/platform_posix.cc)
echo "clang-tidy: ${sources[*]}"
# clang-tidy counts the warnings it hid in system headers; only its findings are of interest.
clang-tidy -p "$build" --quiet "${sources[@]}" 2>&1 | { grep -v ' warnings generated\.$' || true; }

echo "cppcheck: checker checkers checklib platform"
cppcheck --std=c++17 --language=c++ --enable=warning,style,performance,portability \
  --suppressions-list=tools/cppcheck-suppressions.txt --inline-suppr --error-exitcode=1 \
  --quiet -I . checker checkers checklib platform

echo "static analysis: clean"
