"""The interaction cases, each run in every protocol: the interactor (guess, the guess-the-number
example, or bulk, which sends more than a pipe holds before it reads), its input, the
solution's behaviour (tests/interact/solution.cc), the time limit and the verdict a judge comes
to. A wrong format is a wrong answer in the kattis and cms protocols, which have no verdict of
their own for it."""

GUESS_INPUT = "1000000000 123456789\n"
BULK_INPUT = "200000\n"

# name, interactor, input, solution arguments, time limit (s), verdict
CASES = [
    ("right", "guess", GUESS_INPUT, ["right"], 10, "accepted"),
    ("wrong", "guess", GUESS_INPUT, ["wrong"], 10, "wrong answer"),
    ("malformed", "guess", GUESS_INPUT, ["malformed"], 10, "wrong output format"),
    ("early exit", "guess", GUESS_INPUT, ["early-exit"], 10, "wrong output format"),
    ("closed input", "guess", GUESS_INPUT, ["closed-input"], 10, "wrong output format"),
    ("closed output", "guess", GUESS_INPUT, ["closed-output"], 10, "wrong output format"),
    ("crash", "guess", GUESS_INPUT, ["crash"], 10, "run-time error"),
    ("exit status", "guess", GUESS_INPUT, ["exit-code"], 10, "run-time error"),
    # Writes 200 KiB before it reads, while the interactor has 200 KiB to send.
    ("never reads", "bulk", BULK_INPUT, ["deaf", "200000"], 10, "accepted"),
    ("slow", "guess", GUESS_INPUT, ["slow"], 1, "time limit exceeded"),
    ("silent", "guess", GUESS_INPUT, ["silent"], 1, "time limit exceeded"),
]


# Solutions that never open their FIFOs, in the cms protocol: the manager waits on its open
# until the time limit, and the verdict is the solution's own end, the judge's when it exited
# with 0. The solution's behaviour, the time limit and the verdict.
UNOPENED_CASES = [
    ("never opens, crashes", ["crash"], 1, "run-time error"),
    ("never opens, exits", ["deaf", "0"], 1, "judge error"),
]


# The cases that this test's own runner cannot judge under wine, and why: checker-run.exe judges
# them there alone.
NOT_UNDER_WINE = {
    "never reads": "its pipes are Unix pipes, which wine hands the Windows programs as they "
                   "are, and on which the interactor cannot make a write return rather than "
                   "wait (SetNamedPipeHandleState's PIPE_NOWAIT), so both programs wait on "
                   "their full pipes until the time limit; checker-run.exe makes Windows pipes "
                   "and judges the case",
}


def expected(verdict, protocol):
    if protocol in ("kattis", "cms") and verdict == "wrong output format":
        return "wrong answer"
    return verdict


# The cases of an interactor that talks with each of the contestant's processes in turn
# (processes.cc), run in every protocol with one process and in the cms protocol with three as
# well: its input, the solution's behaviour and the verdict. "beyond" talks to a process there
# is not, the interactor's own mistake.
PROCESS_CASES = [
    ("processes", "check\n", ["process"], "accepted"),
    ("a process wrong", "check\n", ["process-off"], "wrong answer"),
    ("process beyond", "beyond\n", ["process"], "judge error"),
]
PROCESS_COUNTS = {"cms": [1, 3]}


# The multi-pass cases, in the kattis protocol: the interactor (passes, which asks for as many
# passes as its input says, or remember, the multi-pass example), its input and answer, the
# solution (a behaviour of solution.cc, or the example's right or wrong one), checker-run's
# --passes (None: its default, 2), the verdict and the passes run.
PASS_CASES = [
    ("one pass", "passes", "0\n", "0\n", ["echo"], None, "accepted", 1),
    ("two passes", "passes", "1\n", "1\n", ["echo"], None, "accepted", 2),
    ("four passes", "passes", "3\n", "3\n", ["echo"], 4, "accepted", 4),
    ("beyond the limit", "passes", "2\n", "2\n", ["echo"], None, "judge error", 2),
    ("rejected in the first", "passes", "1\n", "1\n", ["echo-off"], None, "wrong answer", 1),
    # A verdict after nextPassf ends the test there, with that verdict; a validator that leaves
    # nextpass.in beside any status but 42 is the judge's error.
    ("begun, then rejected", "passes", "1\n", "begun-then-reject\n", ["echo"], None,
     "wrong answer", 1),
    ("begun, then accepted", "passes", "1\n", "begun-then-accept\n", ["echo"], None,
     "accepted", 1),
    ("stray nextpass.in", "stray", "1\n", "1\n", ["echo"], None, "judge error", 1),
    ("example right", "remember", "remember 987654321012345678\n", "987654321012345678\n",
     ["right"], None, "accepted", 2),
    ("example wrong", "remember", "remember 987654321012345678\n", "987654321012345678\n",
     ["wrong"], None, "wrong answer", 2),
]


# The example's own solutions (examples/interactive/), against guess in every protocol but cms,
# whose solutions talk through FIFOs: the solution, the time limit and the verdict.
EXAMPLE_CASES = [
    ("right", 10, "accepted"),
    ("wrong", 10, "wrong answer"),
    ("slow", 1, "time limit exceeded"),
    ("silent", 1, "time limit exceeded"),
]

# The checker after guess (after.cc, in the native and testlib protocols), which allows as many
# guesses as its answer says, with checker-run --checker: the answer, the solution's behaviour
# and the verdict. The right solution takes 29 guesses on GUESS_INPUT.
AFTER_CASES = [
    ("enough guesses", "29\n", ["right"], "accepted"),
    ("too many guesses", "28\n", ["right"], "wrong answer"),
    ("rejected first", "29\n", ["wrong"], "wrong answer"),
]
