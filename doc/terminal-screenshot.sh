#!/usr/bin/env bash
# Remakes doc/terminal.png: the checker's report in a real xterm, run under a virtual X
# display. Needs the release build and, on Debian: xvfb xterm x11-apps netpbm fonts-dejavu-core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'kill "$display_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

# The runs to show, in code page 866 files like a contest's.
cd "$work"
cp "$root/examples/input.txt" "$root/examples/output.txt" "$root/examples/answer.txt" .
printf 'Прощай, мир\r\n' | iconv -t CP866 > wrong.txt
printf 'привет, мир\r\n42\r\n' | iconv -t CP866 > extra.txt
cat > session.sh <<SCRIPT
PS1='\$ '
show() { printf '\$ checker'; printf ' %q' "\$@"; echo; "$root/build/release/checker" "\$@"; }
show input.txt output.txt answer.txt
show input.txt wrong.txt answer.txt
show input.txt extra.txt answer.txt
show input.txt output.txt answer.txt no/such/dir/result.txt
show input.txt output.txt answer.txt \$'no/such/dir/\e[8mhidden'
printf '\$ '
sleep 3
SCRIPT

Xvfb :77 -screen 0 1000x300x24 -nolisten tcp & display_pid=$!
sleep 1
DISPLAY=:77 xterm -geometry 92x13+0+0 -bg black -fg grey80 -fa 'DejaVu Sans Mono' -fs 11 \
  -b 8 -bw 0 -e bash --norc session.sh 2>/dev/null & sleep 2
DISPLAY=:77 xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut -left 0 -top 0 -width 850 -height 250 \
  | pnmtopng > "$root/doc/terminal.png"
