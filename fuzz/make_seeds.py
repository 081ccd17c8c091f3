#!/usr/bin/env python3
"""Writes the seed corpus of the two fuzz targets into fuzz/corpus/ (the input layouts are
described at the top of stream_fuzz.cc and check_fuzz.cc). Rerun after changing a layout."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"

NO_FAILURE = b"\xff\xff"
WHOLE = 255  # read chunk code: 512 KiB, more than a block
RUNS = 0x80  # the file is given as runs
# Op bytes: low 3 bits the operation; bits 3-5 the skip set (0 none, 1 CR LF, 2 blanks,
# 3 every byte, 4 space, 5 {0, 26, 255}, 6 {9, 32, 0x80}, 7 a to e), bits 6-7 the stop set
# (the first four of those).
READ_LINE, READ_TOKEN, SKIP_LINE, AT_END, SKIP, NEXT, CURRENT, CHECKING = range(8)
BLANK_TOKEN = READ_TOKEN | 2 << 3 | 2 << 6
# A checking read: bits 3-5 the read, bits 6-7 its range, capacity or score (as stream_fuzz.cc
# lists them).
INT, REAL, WORD, LINE, END, SPACE_OR_EOLN, STRICT, SCORE = range(8)


def checking(read, which=0):
    return CHECKING | read << 3 | which << 6



def stream_seed(role, chunk, ops, data, fail=NO_FAILURE):
    return bytes([role, chunk]) + fail + bytes([len(ops)]) + bytes(ops) + data


def runs(*pairs):
    """File bytes as runs: (copies, byte); up to 128 copies, or a multiple of 1 KiB up to 128 KiB."""
    out = b""
    for copies, byte in pairs:
        code = copies - 1 if copies <= 128 else 127 + copies // 1024
        out += bytes([code, byte])
    return out


STREAM = {
    "lines": stream_seed(1, 7, [READ_LINE] * 4, b"abc\r\ndef\nghi\rjkl\n\r\r\r\n"),
    "line-255": stream_seed(2, WHOLE, [READ_LINE, AT_END], b"x" * 255 + b"\r\n \t\r\n"),
    "line-256": stream_seed(2, 3, [READ_LINE], b"y" * 256),
    "token-256-output": stream_seed(1, WHOLE, [BLANK_TOKEN], b"  " + b"z" * 300),
    "end-marker": stream_seed(1, 1, [READ_LINE, AT_END, NEXT], b"ab\x1acd\n"),
    "first-26": stream_seed(0, WHOLE, [READ_LINE, CURRENT], b"\x1aabc"),
    "tokens": stream_seed(1, 2, [BLANK_TOKEN] * 3 + [AT_END], b" \t12 34\r\n56 \x00\xff"),
    "read-fails": stream_seed(2, 4, [READ_LINE, READ_LINE], b"0123456789\n" * 3, b"\x00\x0c"),
    "fails-at-open": stream_seed(0, WHOLE, [READ_LINE], b"42\n", b"\x00\x00"),
    "skips": stream_seed(1, 5, [SKIP | 2 << 3, SKIP_LINE, SKIP | 3 << 3, NEXT], b" \r\n a\nb\n"),
    "skips-26": stream_seed(1, 40, [SKIP | 5 << 3, NEXT, SKIP | 5 << 3, AT_END], b"\x00\xff\x00x\x00\x1a\xff"),
    # Long runs, read many bytes at a time, across the first fetch and whole blocks.
    "blank-run-then-x": stream_seed(1 | RUNS, WHOLE, [READ_LINE, AT_END, NEXT],
                                    runs((1, ord("4")), (1, 10), (90 * 1024, 32), (90 * 1024, 9),
                                         (90 * 1024, 13), (1, ord("x")))),
    "blank-run-to-end": stream_seed(1 | RUNS, 130, [READ_LINE, AT_END],
                                    runs((1, ord("4")), (1, 10), (128 * 1024, 32), (128 * 1024, 10),
                                         (3, 32))),
    "space-run-then-26": stream_seed(2 | RUNS, WHOLE, [SKIP | 4 << 3, CURRENT, AT_END],
                                     runs((5 * 1024, 32), (1, 26), (1, ord("x")))),
    # The checking reads, loose and strict, and the score.
    "reads-output": stream_seed(1, 3, [checking(INT), checking(INT, 1), checking(REAL, 1),
                                       checking(WORD, 2), checking(LINE, 3), checking(SCORE)],
                                b" 9223372036854775807\r\n-5 -.5e0 word rest of line\r\n"),
    "reads-overflow": stream_seed(2, WHOLE, [checking(INT), checking(INT)],
                                  b"-9223372036854775808 18446744073709551617"),
    "reads-strict": stream_seed(0, 2, [checking(STRICT), checking(INT, 2), checking(SPACE_OR_EOLN),
                                       checking(REAL), checking(SPACE_OR_EOLN, 1), checking(END)],
                                b"12 0.25\n"),
    "reads-strict-zero": stream_seed(0, WHOLE, [checking(STRICT), checking(REAL)], b"-0.0\n"),
    "reads-end": stream_seed(1, WHOLE, [checking(INT, 1), checking(END)], b"1 \n x"),
    # Equal reads in a row are one array's, read where the tokens stand in the block.
    "reads-arrays": stream_seed(1, WHOLE, [checking(INT)] * 30 + [checking(REAL)] * 30,
                                b" ".join(b"%d" % (i * 7919 - 99999) for i in range(20)) + b"\n" +
                                b"\t12 \r\n-7   0\n 3\n\n5 6 7 8 9 10\n" +
                                b" ".join(b"%.9f" % (i / 7.0 - 1) for i in range(25)) +
                                b" -0.5 .25 3. 1e5 12345678901234567 0.000012345678901234\n"),
    "reads-arrays-stop": stream_seed(0, WHOLE, [checking(INT, 2)] * 40,
                                     b"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 "
                                     b"21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 "
                                     b"38 39 40 41 42 43 44 45 4x6 47 48 49 50 51 52\n"),
    "reads-arrays-strict": stream_seed(2, WHOLE, [checking(STRICT)] + [checking(INT)] * 30 +
                                       [checking(SPACE_OR_EOLN, 1)] + [checking(REAL)] * 20,
                                       b" ".join(b"%d" % (i * 31 - 400) for i in range(30)) + b"\n" +
                                       b" ".join(b"%.6f" % (i / 3.0) for i in range(20)) + b"\n"),
    "score-extra": stream_seed(1, WHOLE, [checking(INT, 1), checking(SCORE, 1)], b"1 2"),
    "score-bad": stream_seed(1, WHOLE, [checking(SCORE, 2)], b""),
    "score-bad-extra": stream_seed(1, WHOLE, [checking(SCORE, 2)], b"\x01"),
    "run-read-fails": stream_seed(1 | RUNS, 128, [AT_END], runs((64 * 1024, 32), (1, ord("y"))),
                                  b"\x10\x00"),
}


def name(text):
    """A name of bytes as they stand; a str is given as characters of two bytes each, which the
    target turns into UTF-8."""
    if isinstance(text, str):
        return bytes([128 + len(text)]) + b"".join(ord(ch).to_bytes(2, "big") for ch in text)
    return bytes([len(text)]) + text


OWN_ENTRY = 0x40  # the entry of its own, which finishes with `entry`: (code, comment)


def check_seed(data_output, data_answer, count=1, states=(0, 0, 0), faults=0, budget=0,
               chunk=WHOLE, fail=b"\x00\x00", arg0=b"C:\\CHECK\\CHECKER.EXE", names=(b"", b"", b"", b""),
               entry=None):
    if entry is not None:
        count |= OWN_ENTRY
    head = bytes([count, *states, faults, budget, chunk]) + fail + name(arg0)
    head += b"".join(name(n) for n in names)
    if entry is not None:
        code, comment = entry
        head += bytes([code & 0xFF]) + name(comment)
    return head + len(data_output).to_bytes(2, "big") + data_output + data_answer


YES_LOWER, YES_UPPER = "да".encode("cp866"), "ДА".encode("cp866")
CHECK = {
    "ok-result": check_seed(b"42\r\n", b"42\n"),
    "ok-console": check_seed(b"42\r\n", b"42\n", count=0),
    "wrong-answer": check_seed(b"yes\n", b"YES\n"),
    "case-folded": check_seed(YES_LOWER + b"\r\n", YES_UPPER + b"\r\n"),
    "yo-differs": check_seed("ёж".encode("cp866"), "ЁЖ".encode("cp866")),
    "extra-output": check_seed(b"abc\rdef\n", b"abc"),
    "blank-tail": check_seed(b"1 2\r\n \t\r\n\x1ajunk", b"1 2"),
    "output-256": check_seed(b"x" * 256, b"x"),
    "answer-256": check_seed(b"x", b"x" * 256 + b"\n", count=0),
    "missing-output": check_seed(b"", b"1", states=(0, 1, 0)),
    "missing-answer": check_seed(b"\n", b"", states=(0, 0, 1)),
    "read-only-input": check_seed(b"1", b"1", states=(2, 0, 0)),
    "answer-read-fails": check_seed(b"1\n", b"1\n2\n", states=(0, 0, 3), fail=b"\x00\x01"),
    "create-fails": check_seed(b"1", b"1", faults=1),
    "device-full": check_seed(b"1", b"2", faults=2, budget=30),
    "close-fails": check_seed(b"1", b"1", faults=3),
    "no-arguments": check_seed(b"", b"", count=4),
    "five-arguments": check_seed(b"", b"", count=7, arg0=b"A.EXE"),
    "long-names": check_seed(b"1", b"1", states=(0, 1, 0), names=(b"", b"n" * 250, b"", b"")),
    "russian-names": check_seed(b"1", b"1", states=(0, 1, 0), names=("", "вывод", "ответ", "итог")),
    "russian-usage": check_seed(b"", b"", count=5, arg0="C:\\Проверка\\проверка.exe"),
    "beyond-cp866": check_seed(b"1", b"1" * 300, names=("", "数据", "ёЁ№°", "\ud800")),
    "unreadable-answer": check_seed(b"1", b"1", states=(0, 0, 4)),
    "unreadable-output": check_seed(b"1", b"1", states=(0, 4, 0)),
    "output-open-fails": check_seed(b"1", b"1", states=(0, 5, 0)),
    "short-reads": check_seed(b"42\r\n  \t\n", b"42", chunk=2),
    "long-blank-tail": check_seed(runs((1, ord("7")), (1, 10), (128 * 1024, 32), (128 * 1024, 10),
                                       (1, ord("."))), runs((1, ord("7"))), count=1 | RUNS),
    # The entry of its own: every row of the verdict table, partial credit above all.
    "partial-6-console": check_seed(b"", b"", count=0, entry=(6, b"half")),
    "partial-7-result": check_seed(b"", b"", entry=(7, b"one point")),
    "partial-127-console": check_seed(b"1 2", b"", count=0, entry=(127, b"")),
    "partial-minus-1-result": check_seed(b"", b"", entry=(-1, b"\x00x")),
    "partial-minus-128-console": check_seed(b"", b"", count=0, entry=(-128, b"c" * 255)),
    "partial-close-fails": check_seed(b"", b"", faults=3, entry=(20, b"")),
    "code-3-result": check_seed(b"", b"", entry=(3, b"lost")),
    "code-4-console": check_seed(b"", b"", count=0, entry=(4, b"")),
    "own-ok-extra-output": check_seed(b" \r\n.", b"", count=0, entry=(0, b"kept?")),
    "own-ok-blanks": check_seed(b" \t\r\n", b"", entry=(0, b"fine")),
    "own-wrong-format": check_seed(b"", b"", entry=(2, b"token 3")),
    "own-checker-error": check_seed(b"", b"", entry=(5, b"bad answer"), count=1),
    "own-missing-output": check_seed(b"", b"", states=(0, 1, 0), entry=(9, b"")),
}

if __name__ == "__main__":
    for target, seeds in (("stream", STREAM), ("check", CHECK)):
        folder = ROOT / target
        folder.mkdir(parents=True, exist_ok=True)
        for seed_name, seed in seeds.items():
            (folder / seed_name).write_bytes(seed)
