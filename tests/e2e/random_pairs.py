"""Random (output, answer) pairs judged by the checker and by a small model of its rules.

    python3 tests/e2e/random_pairs.py --checker PATH [--wrapper "wine"] [--count N] [--seed S]

The pairs lean toward the bytes and shapes where the rules have edges: line breaks of every
kind, byte 26, blanks and near-blanks, the Russian letters and their neighbours, lines around
255 bytes, and answers that differ from the output only by case or by one byte.
"""

import argparse
import os
import random
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
from cases import OK, WA, PE, EXTRA, TOO_LONG, console, error, named, result_file

BLANKS = b"\t\n\r "
LOWER = list(range(0xA0, 0xB0)) + list(range(0xE0, 0xF0))
UPPER = list(range(0x80, 0xA0))
LATIN = list(b"azAZqQ09")
ODD = [0, 9, 11, 12, 32, 255, 0xF0, 0xF1, 0xB0, 0xDF, 0x7F, 0x9F]
BREAKS = [b"\r\n", b"\n", b"\r", b"\n\r", b"\r\r", b""]


# ---- The model ------------------------------------------------------------------------------

def first_line(data):
    """The first line and what follows it; byte 26 ends the file."""
    data = data.split(b"\x1a", 1)[0]
    ends = [i for i in (data.find(b"\r"), data.find(b"\n")) if i >= 0]
    i = min(ends) if ends else len(data)
    return data[:i], data[i:]


def fold(line):
    return bytes(b - 0x20 if 0xA0 <= b <= 0xAF else b - 0x50 if 0xE0 <= b <= 0xEF else b for b in line)


def judge(out, ans, answer_name):
    """(code, description, comment), or None with a checker error's message."""
    out_line, rest = first_line(out)
    if len(out_line) > 255:
        return (2, PE, TOO_LONG), None
    ans_line, _ = first_line(ans)
    if len(ans_line) > 255:
        return None, named(TOO_LONG, answer_name)
    if fold(out_line) != fold(ans_line):
        return (1, WA, b""), None
    if all(b in BLANKS for b in rest):
        return (0, OK, b""), None
    return (2, PE, EXTRA), None


# ---- The pairs ------------------------------------------------------------------------------

def pick(rng):
    r = rng.random()
    if r < 0.35:
        return rng.choice(LOWER + UPPER)
    if r < 0.55:
        return rng.choice(LATIN)
    if r < 0.75:
        return rng.choice(ODD)
    return rng.randrange(256)


def line(rng):
    r = rng.random()
    n = rng.randint(0, 6) if r < 0.6 else rng.randint(250, 260) if r < 0.85 else rng.randint(7, 120)
    return bytes(b for b in (pick(rng) for _ in range(n)) if b not in (10, 13, 26))


def flip_case(rng, text):
    """The same line with some Russian letters in the other case."""
    swap = {}
    for lo, up in zip(LOWER, UPPER):
        swap[lo], swap[up] = up, lo
    return bytes(swap[b] if b in swap and rng.random() < 0.5 else b for b in text)


def variant(rng, text):
    r = rng.random()
    if r < 0.3:
        return text
    if r < 0.6:
        return flip_case(rng, text)
    if r < 0.9 and text:
        i = rng.randrange(len(text))
        b = rng.choice([pick(rng), text[i] ^ 0x20, text[i] ^ 0x50, text[i] ^ 0x01])
        if b in (10, 13, 26):
            b = 0x41
        return text[:i] + bytes([b]) + text[i + 1:]
    return rng.choice([text + b" ", b" " + text, text + b"\t", text[:-1], text + b"xy"])


def tail(rng):
    r = rng.random()
    blanks = bytes(rng.choice(BLANKS) for _ in range(rng.randint(0, 6)))
    if r < 0.4:
        return blanks
    if r < 0.7:
        return blanks + bytes([pick(rng)]) + blanks
    return bytes(rng.randrange(256) for _ in range(rng.randint(0, 30)))


def file_of(rng, text):
    data = text + rng.choice(BREAKS) + tail(rng)
    if rng.random() < 0.12:
        i = rng.randint(0, len(data))
        data = data[:i] + b"\x1a" + data[i:]
    return data


def pair(rng):
    out_line = line(rng)
    ans_line = line(rng) if rng.random() < 0.1 else variant(rng, out_line)
    return file_of(rng, out_line), file_of(rng, ans_line)


# ---- Running ----------------------------------------------------------------------------------

def run(command, args, cwd):
    p = subprocess.run(command + args, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=20)
    return p.stdout, p.stderr, p.returncode


def check(command, out, ans, work, judge=judge):
    """The faults of the two runs of one pair: with the console report, then with a result file.
    `judge` is the model of the checker's rules."""
    for name, data in (("in.txt", b"1\r\n"), ("out.txt", out), ("ans.txt", ans)):
        with open(os.path.join(work, name), "wb") as f:
            f.write(data)
    res = os.path.join(work, "res.txt")
    if os.path.exists(res):
        os.remove(res)
    verdict, message = judge(out, ans, "ans.txt")
    faults = []

    got = run(command, ["in.txt", "out.txt", "ans.txt"], work)
    want = (console(verdict[1], verdict[2]), b"", verdict[0]) if verdict else (error(message), b"", 5)
    if got != want:
        faults.append("console run: expected %r, got %r" % (want, got))

    got = run(command, ["in.txt", "out.txt", "ans.txt", "res.txt"], work)
    want = (b"", b"", 0) if verdict else (error(message), b"", 5)
    if got != want:
        faults.append("result run: expected %r, got %r" % (want, got))
    content = open(res, "rb").read() if os.path.exists(res) else None
    want_file = result_file(*verdict) if verdict else None
    if content != want_file:
        faults.append("result file: expected %r, got %r" % (want_file, content))
    return faults


def run_pairs(command, count, seed, make_pair, judge):
    """Judges `count` pairs from `make_pair` by the checker and by `judge`; 1 on any fault."""
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="checker-random-")
    passed = failed = 0
    try:
        for n in range(count):
            out, ans = make_pair(rng)
            faults = check(command, out, ans, work, judge)
            if faults:
                failed += 1
                print("FAIL pair %d: output %s, answer %s" % (n, brief(out), brief(ans)))
                for fault in faults:
                    print("    " + fault)
            else:
                passed += 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def brief(data, limit=2000):
    return repr(data) if len(data) <= limit else "%r... (%d bytes)" % (data[:limit], len(data))


def command_line(ap):
    """The options every random-pair check takes, parsed, and the command that runs the checker."""
    ap.add_argument("--checker", required=True)
    ap.add_argument("--wrapper", default="")
    ap.add_argument("--count", type=int, default=400)
    ap.add_argument("--seed", type=int, default=1)
    opts = ap.parse_args()
    if opts.wrapper:
        os.environ.setdefault("WINEDEBUG", "-all")
    return opts, shlex.split(opts.wrapper) + [os.path.abspath(opts.checker)]


def main():
    opts, command = command_line(argparse.ArgumentParser())
    return run_pairs(command, opts.count, opts.seed, pair, judge)


if __name__ == "__main__":
    sys.exit(main())
