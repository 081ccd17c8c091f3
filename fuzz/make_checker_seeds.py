#!/usr/bin/env python3
"""Writes the seed corpus of the standard checkers' fuzz target into fuzz/corpus/checkers/ (the
input layout is described at the top of checkers_fuzz.cc). Rerun after changing the layout."""
import pathlib
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
from make_seeds import runs

ROOT = pathlib.Path(__file__).resolve().parent / "corpus" / "checkers"

TOKENS, INTEGERS, REALS4, REALS6, REALS9, YESNO, LINES = range(7)
RUNS = 0x80  # output and answer given as runs
WHOLE = 255  # read chunk code: 512 KiB, more than a block
NAMED = 0x10  # a result file is named
PRESENT, MISSING, READ_ONLY, READ_FAILS = range(4)


def seed(kind, output, answer, out_state=PRESENT, ans_state=PRESENT, named=False, fault=0,
         budget=0, chunk=WHOLE, fail=0):
    states = out_state | ans_state << 2 | (NAMED if named else 0) | fault << 5
    head = bytes([kind, states, budget, chunk]) + fail.to_bytes(2, "big")
    return head + len(output).to_bytes(2, "big") + output + answer


def cp(text):
    return text.encode("cp866")


SEEDS = {
    "tokens-equal": seed(TOKENS, b"1 2\r\n3", b"1 2 3\n", named=True),
    "tokens-differ": seed(TOKENS, b"a\x00b c", b"a\x00b d"),
    "tokens-early-end": seed(TOKENS, b"1", b"1 2", chunk=1),
    "tokens-extra": seed(TOKENS, b"1 2 3", b"1 2"),
    "tokens-26": seed(TOKENS, b"1 2\x1a 3", b"1 2"),
    "tokens-long": seed(TOKENS | RUNS, runs((60 * 1024, ord("x")), (1, ord("a"))),
                        runs((60 * 1024, ord("x")), (1, ord("b")))),
    "tokens-quote-61": seed(TOKENS, b"q" * 61, b"q" * 60),
    "integers-zeros": seed(INTEGERS, b"007 -0 00", b"7 0 -0", named=True),
    "integers-sign": seed(INTEGERS, b"-5", b"5"),
    "integers-not": seed(INTEGERS, b"1 5-3", b"1 2"),
    "integers-bad-answer": seed(INTEGERS, b"1 2", b"1 x"),
    "integers-long": seed(INTEGERS | RUNS, runs((1, ord("-")), (100 * 1024, ord("0")), (3, ord("9"))),
                          runs((1, ord("-")), (3, ord("9")))),
    "integers-many": seed(INTEGERS | RUNS, runs(*[(1, ord(c)) for c in "12 -3 0 45 "] * 40),
                          runs(*[(1, ord(c)) for c in "12 -3 0 45 "] * 40)),
    "reals-epsilon": seed(REALS4, b"1.0001 0.0001 1e-4", b"1 0 0"),
    "reals-beyond": seed(REALS6, b"1.0000011", b"1"),
    "reals-nan": seed(REALS9, b"nan 1", b"1 1"),
    "reals-words": seed(REALS4, b"abc 1e400 nan", b"abc 1e400 nan", named=True),
    "reals-exponents": seed(REALS9, b"1E5 +.5 5. -2.5e-3", b"100000 0.5 5 -0.0025"),
    "reals-long": seed(REALS6 | RUNS, runs((1, ord("0")), (1, ord(".")), (80 * 1024, ord("0")),
                                           (1, ord("1"))), runs((1, ord("0")))),
    "yesno-cases": seed(YESNO, cp("да Yes нЕт"), cp("YES ДА NO")),
    "yesno-differ": seed(YESNO, b"NO", b"YES"),
    "yesno-not": seed(YESNO, b"YESS", b"YES"),
    "yesno-bad-answer": seed(YESNO, b"YES", b"MAYBE", named=True),
    "lines-crlf": seed(LINES, b"a b\r\nc\r\n", b"a b\nc\n", named=True),
    "lines-differ": seed(LINES, b"a\nc\n", b"a\nb\n"),
    "lines-early-end": seed(LINES, b"a", b"a\n  \nb"),
    "lines-blank-tail": seed(LINES, b"a\n\n  x", b"a\n\n  \n"),
    "lines-empty-tail": seed(LINES | RUNS, runs((1, ord("a")), (1, 10)),
                             runs((1, ord("a")), (1000, 10))),
    "lines-cr-at-edge": seed(LINES | RUNS, runs((4095, ord("x")), (1, 13), (1, 10), (1, ord("y"))),
                             runs((4095, ord("x")), (1, 10), (1, ord("y")))),
    "missing-output": seed(TOKENS, b"", b"1", out_state=MISSING),
    "missing-answer": seed(LINES, b"x", b"", ans_state=MISSING),
    "read-only-answer": seed(INTEGERS, b"1", b"1", ans_state=READ_ONLY),
    "output-read-fails": seed(REALS4, b"1 2 3 4 5", b"1 2 3 4 5", out_state=READ_FAILS, fail=5,
                              chunk=2),
    "answer-read-fails": seed(LINES, b"a\nb\n", b"a\nb\n", ans_state=READ_FAILS, fail=3),
    "create-fails": seed(YESNO, b"YES", b"YES", named=True, fault=1),
    "device-full": seed(TOKENS, b"1", b"2", named=True, fault=2, budget=30),
    "close-fails": seed(INTEGERS, b"1", b"1", named=True, fault=3),
}

ROOT.mkdir(parents=True, exist_ok=True)
for seed_name, data in SEEDS.items():
    (ROOT / seed_name).write_bytes(data)
