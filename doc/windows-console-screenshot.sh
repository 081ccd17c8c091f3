#!/usr/bin/env bash
# Remakes doc/windows-console.png: checker.exe's report in a Windows console window, wine's
# wineconsole, under a virtual X display. Needs the windows-test build (its wine prefix is
# used) and, on Debian: xvfb x11-apps netpbm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows-test
work=$(mktemp -d)
trap 'kill "$display_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX=$build/tests/windows/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# The runs to show, in code page 866 files like a contest's.
cd "$work"
cp "$root/examples/input.txt" "$root/examples/output.txt" "$root/examples/answer.txt" .
cp "$build/checker.exe" .
printf 'Прощай, мир\r\n' | iconv -t CP866 > wrong.txt
printf 'привет, мир\r\n42\r\n' | iconv -t CP866 > extra.txt
printf '%s\r\n' '@prompt $G$S' \
  'checker.exe input.txt output.txt answer.txt' \
  'checker.exe input.txt wrong.txt answer.txt' \
  'checker.exe input.txt extra.txt answer.txt' \
  'checker.exe input.txt missing.txt answer.txt' \
  'checker.exe input.txt output.txt answer.txt no\such\dir\result.txt' \
  'checker.exe input.txt output.txt' > session.bat

Xvfb -displayfd 3 -screen 0 1000x500x24 -nolisten tcp 3>display 2>/dev/null & display_pid=$!
sleep 1
export DISPLAY=:$(cat display)
wineconsole cmd /k session.bat </dev/null >/dev/null 2>&1 & sleep 8
xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 0 -top 22 -width 640 -height 345 \
  | pnmtopng > "$root/doc/windows-console.png"
wineserver -k 2>/dev/null || true
