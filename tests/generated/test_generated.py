"""A generated file of the tree against its generator: the generator, run now, must write the
checked-in file byte for byte, so that neither is changed without the other.

    python3 tests/generated/test_generated.py --generator SCRIPT --file FILE
"""

import argparse
import subprocess
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--generator", required=True, help="a Python script that writes the file")
    ap.add_argument("--file", required=True, help="the checked-in file")
    opts = ap.parse_args()
    done = subprocess.run([sys.executable, opts.generator], stdout=subprocess.PIPE)
    if done.returncode != 0:
        print("FAIL: %s exited with %d" % (opts.generator, done.returncode))
        return 1
    with open(opts.file, "rb") as f:
        kept = f.read()
    made = done.stdout
    if made == kept:
        print("%s is what %s writes" % (opts.file, opts.generator))
        return 0
    made_lines, kept_lines = made.splitlines(keepends=True), kept.splitlines(keepends=True)
    line = next((i for i, (a, b) in enumerate(zip(made_lines, kept_lines)) if a != b),
                min(len(made_lines), len(kept_lines)))
    print("FAIL: %s is not what %s writes (%d bytes against %d); first at line %d:" % (
        opts.file, opts.generator, len(kept), len(made), line + 1))
    print("  kept: %r" % (kept_lines[line] if line < len(kept_lines) else b"(the end)"))
    print("  made: %r" % (made_lines[line] if line < len(made_lines) else b"(the end)"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
