"""Random (output, answer) pairs judged by a standard checker and by a second, plain write-up of
its rules, run as random_pairs.py runs checker's.

    python3 tests/e2e/standard_pairs.py --checker PATH --rules NAME [--wrapper "wine"]
                                        [--count N] [--seed S]

NAME is the checker's: checker-tokens, checker-integers, checker-reals4 (6, 9), checker-yesno or
checker-lines. The pairs lean toward the edges of the rules: an answer and an output that are
nearly the same, tokens that are nearly numbers or nearly yes, blanks of every kind, byte 26,
quotes of around 60 bytes and tokens across the reader's first fetch.
"""

import argparse
import math
import re
import sys

sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
from cases import EXTRA, OK, PE, WA, named
from random_pairs import command_line, run_pairs
from standard_cases import LINE, WORD, differs, ended, not_integer, not_number, not_yes_no

BLANKS = b" \t\r\n"


# ---- The rules, written out again ------------------------------------------------------------

def visible(data):
    """What a stream reads of a file: everything before its first byte 26."""
    return data.split(b"\x1a", 1)[0]


def tokens_of(data):
    return [t for t in re.split(rb"[ \t\r\n]+", visible(data)) if t]


def compare_tokens(out, ans, judge_pair):
    """Walks the tokens of both; `judge_pair(n, o, a)` gives a verdict for the token pair (o is
    None when the output has ended) or None to go on. Returns (verdict, error message)."""
    outs, answers = tokens_of(out), tokens_of(ans)
    for n, a in enumerate(answers, 1):
        o = outs[n - 1] if n <= len(outs) else None
        result = judge_pair(n, o, a)
        if result is not None:
            return result
    if len(outs) > len(answers):
        return (2, PE, EXTRA), None
    return (0, OK, b""), None


def wrong(comment):
    return (1, WA, comment), None


def wrong_format(comment):
    return (2, PE, comment), None


def malformed_answer(message):
    return None, named(message, "ans.txt")


def judge_tokens(out, ans, answer_name):
    def pair(n, o, a):
        if o is None:
            return wrong(ended(WORD, n, a))
        if o != a:
            return wrong(differs(WORD, n, a, o))
        return None
    return compare_tokens(out, ans, pair)


INTEGER = re.compile(rb"-?[0-9]+\Z")


def integer_value(token):
    """(negative, digits) with no leading zeros; zero has no sign."""
    digits = token.lstrip(b"-").lstrip(b"0")
    return (token.startswith(b"-") and digits != b"", digits)


def judge_integers(out, ans, answer_name):
    def pair(n, o, a):
        if o is not None and not INTEGER.match(o):
            return wrong_format(not_integer(n, o))
        if not INTEGER.match(a):
            return malformed_answer(not_integer(n, a))
        if o is None:
            return wrong(ended(WORD, n, a))
        if integer_value(o) != integer_value(a):
            return wrong(differs(WORD, n, a, o))
        return None
    return compare_tokens(out, ans, pair)


NUMBER = re.compile(rb"[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?\Z")


def judge_reals(eps):
    def judge(out, ans, answer_name):
        def pair(n, o, a):
            if o is None:
                return wrong(ended(WORD, n, a))
            if NUMBER.match(a) and math.isfinite(float(a)):
                if not NUMBER.match(o):
                    return wrong_format(not_number(n, o))
                x, y = float(o), float(a)
                if not (abs(x - y) <= eps or abs(x - y) <= eps * abs(y)):
                    return wrong(differs(WORD, n, a, o))
            elif o != a:
                return wrong(differs(WORD, n, a, o))
            return None
        return compare_tokens(out, ans, pair)
    return judge


YES = {"YES".encode(), "ДА".encode("cp866")}
NO = {"NO".encode(), "НЕТ".encode("cp866")}


def upper(token):
    """Latin and Cyrillic letters of code page 866 in upper case."""
    return token.decode("cp866").upper().encode("cp866", errors="replace") if all(
        b < 0xF0 for b in token) else token


def meaning(token):
    word = upper(token)
    return "yes" if word in YES else "no" if word in NO else None


def judge_yesno(out, ans, answer_name):
    def pair(n, o, a):
        if o is not None and meaning(o) is None:
            return wrong_format(not_yes_no(n, o))
        if meaning(a) is None:
            return malformed_answer(not_yes_no(n, a))
        if o is None:
            return wrong(ended(WORD, n, a))
        if meaning(o) != meaning(a):
            return wrong(differs(WORD, n, a, o))
        return None
    return compare_tokens(out, ans, pair)


def lines_of(data):
    lines = re.split(rb"\r\n|\n|\r", visible(data))
    return lines[:-1] if lines[-1] == b"" else lines


def blank_line(line):
    return all(b in b" \t" for b in line)


def judge_lines(out, ans, answer_name):
    outs, answers = lines_of(out), lines_of(ans)
    last = max((n for n, line in enumerate(answers, 1) if not blank_line(line)), default=0)
    for n in range(1, last + 1):
        if n > len(outs):
            return wrong(ended(LINE, n, answers[n - 1]))
        if outs[n - 1] != answers[n - 1]:
            return wrong(differs(LINE, n, answers[n - 1], outs[n - 1]))
    if not all(blank_line(line) for line in outs[last:]):
        return (2, PE, EXTRA), None
    return (0, OK, b""), None


# ---- The pairs ----------------------------------------------------------------------------------

def separator(rng):
    r = rng.random()
    if r < 0.6:
        return rng.choice([b" ", b"\n", b"\r\n"])
    return bytes(rng.choice(BLANKS) for _ in range(rng.randint(1, 4)))


def join_tokens(rng, tokens):
    data = separator(rng) if rng.random() < 0.2 else b""
    for token in tokens:
        data += token + separator(rng)
    if tokens and rng.random() < 0.3:
        data = data.rstrip(BLANKS)
    if rng.random() < 0.05:
        i = rng.randint(0, len(data))
        data = data[:i] + b"\x1a" + data[i:]
    return data


def tokens_pair(rng, token, variant):
    """An answer of random tokens and an output of the same, some changed by `variant`."""
    answers = [token(rng) for _ in range(rng.choice([0, 1, 2, 3, 5, 8]))]
    outputs = [variant(rng, t) if rng.random() < 0.25 else t for t in answers]
    r = rng.random()
    if r < 0.1 and outputs:
        outputs.pop(rng.randrange(len(outputs)))
    elif r < 0.2:
        outputs.append(token(rng))
    return join_tokens(rng, outputs), join_tokens(rng, answers)


def word(rng):
    r = rng.random()
    if r < 0.05:
        return bytes(rng.choice(b"ab") for _ in range(rng.randint(4000, 4200)))
    n = rng.randint(1, 4) if r < 0.7 else rng.randint(55, 65)
    return bytes(rng.choice(b"ab\x00\xa0\x80\xff\x0c") for _ in range(n))


def word_variant(rng, token):
    i = rng.randrange(len(token))
    return rng.choice([token[:i] + b"c" + token[i + 1:], token + b"a", token[:-1] or b"z", token.upper()])


def integer(rng):
    r = rng.random()
    if r < 0.05:
        return rng.choice([b"+1", b"-", b"1-", b"--1", b"x", b"1.0", b"0x1"])
    digits = b"%d" % rng.choice([0, 1, 7, 42, rng.randrange(10 ** rng.randint(1, 30))])
    if rng.random() < 0.03:
        digits = b"9" * rng.randint(60, 5000)
    return (b"-" if rng.random() < 0.3 else b"") + digits


def integer_variant(rng, token):
    sign, digits = (b"-", token[1:]) if token.startswith(b"-") else (b"", token)
    r = rng.random()
    if r < 0.4:
        return sign + b"0" * rng.randint(1, 3) + digits  # same value
    if r < 0.5 and digits.strip(b"0") == b"":
        return (b"" if sign else b"-") + digits  # -0 and 0
    if r < 0.7:
        return (b"" if sign else b"-") + digits
    if r < 0.9 and digits:
        i = rng.randrange(len(digits))
        return sign + digits[:i] + bytes([48 + (digits[i] - 47) % 10]) + digits[i + 1:]
    return rng.choice([b"+" + digits, sign + digits + b"x", b"1_0"])


def real_value(rng):
    return rng.choice([0.0, 1.0, -2.5, 1e-7, 3.14159, 1e300, -1e-300, 12345.678,
                       rng.uniform(-1000, 1000), rng.uniform(-1, 1) * 10 ** rng.randint(-12, 12)])


def real(rng):
    r = rng.random()
    if r < 0.1:
        return rng.choice([b"nan", b"inf", b"-inf", b"abc", b"1e400", b"0x10", b"1,5"])
    return spelled(rng, real_value(rng))


def spelled(rng, value):
    form = rng.choice(["%r", "%.3f", "%.6e", "%.15g", "%.20f"])
    text = (form % value).encode()
    if rng.random() < 0.2:
        text = text.replace(b"e", b"E")
    if rng.random() < 0.1 and not text.startswith(b"-"):
        text = b"+" + text
    return text


def real_variant(eps):
    def variant(rng, token):
        if not NUMBER.match(token) or not math.isfinite(float(token)):
            return rng.choice([token, token + b"0", b"1", b"nan"])
        value = float(token)
        # Moves of about the tolerance, absolute or relative, and respellings of the same value.
        scale = rng.choice([eps, eps * abs(value), eps * 0.999, eps * 1.001, 0, 1e-17])
        moved = value + rng.choice([-1, 1]) * scale * rng.choice([0.5, 0.999999, 1, 1.000001, 2])
        r = rng.random()
        if r < 0.1:
            return rng.choice([b"nan", b"inf", token + b"x", b"--1", b"1e", b"."])
        return spelled(rng, moved)
    return variant


YESNO_WORDS = ["YES", "yes", "Yes", "yEs", "NO", "no", "No", "ДА", "да", "Да", "дА", "НЕТ", "нет",
               "Нет", "нЕТ"]
ODD_WORDS = [b"Y", b"N", b"YESS", b"NOO", b"maybe", "ДАА".encode("cp866"), b"1",
             "Н".encode("cp866") + b"E" + "Т".encode("cp866"), "ё".encode("cp866")]


def yesno(rng):
    if rng.random() < 0.05:
        return rng.choice(ODD_WORDS)
    return rng.choice(YESNO_WORDS).encode("cp866")


def yesno_variant(rng, token):
    return yesno(rng) if rng.random() < 0.8 else rng.choice(ODD_WORDS)


def line(rng):
    r = rng.random()
    if r < 0.2:
        return bytes(rng.choice(b" \t") for _ in range(rng.randint(0, 3)))
    n = rng.randint(0, 6) if r < 0.8 else rng.randint(55, 65) if r < 0.95 else rng.randint(4000, 4200)
    return bytes(rng.choice(b"ab \t\x00\xa0") for _ in range(n))


def lines_pair(rng):
    answers = [line(rng) for _ in range(rng.choice([0, 1, 2, 4, 7]))]
    if rng.random() < 0.3:
        answers += [b""] * rng.randint(1, 5)
    outputs = [line(rng) if rng.random() < 0.15 else l for l in answers]
    r = rng.random()
    if r < 0.15 and outputs:
        outputs = outputs[:rng.randrange(len(outputs))]
    elif r < 0.3:
        outputs += [rng.choice([b"", b" ", line(rng)]) for _ in range(rng.randint(1, 3))]

    def file_of(lines):
        data = b"".join(l + rng.choice([b"\n", b"\r\n", b"\r"]) for l in lines)
        if lines and rng.random() < 0.3:
            data = data.rstrip(b"\r\n")
        if rng.random() < 0.05:
            i = rng.randint(0, len(data))
            data = data[:i] + b"\x1a" + data[i:]
        return data
    return file_of(outputs), file_of(answers)


def rules(name):
    """(pair maker, judge) for a standard checker."""
    if name == "checker-tokens":
        return (lambda rng: tokens_pair(rng, word, word_variant)), judge_tokens
    if name == "checker-integers":
        return (lambda rng: tokens_pair(rng, integer, integer_variant)), judge_integers
    if name in ("checker-reals4", "checker-reals6", "checker-reals9"):
        eps = float("1e-" + name[-1])
        return (lambda rng: tokens_pair(rng, real, real_variant(eps))), judge_reals(eps)
    if name == "checker-yesno":
        return (lambda rng: tokens_pair(rng, yesno, yesno_variant)), judge_yesno
    if name == "checker-lines":
        return lines_pair, judge_lines
    raise SystemExit("no rules for %s" % name)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rules", required=True, help="the standard checker's name")
    opts, command = command_line(ap)
    make_pair, judge = rules(opts.rules)
    return run_pairs(command, opts.count, opts.seed, make_pair, judge)


if __name__ == "__main__":
    sys.exit(main())
