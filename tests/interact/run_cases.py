"""Runs the interaction cases (cases.py) in one protocol, each twice: through checker-run, and
through a runner of this file's own that joins the programs as problemtools' and DOMjudge's
runners do (two pipes, both programs started at once, the first to end noted) and reads the
interactor's verdict by the protocol's rules. Both must come to the case's verdict (with
--windows, under wine, the cases of cases.NOT_UNDER_WINE are judged by checker-run alone, and
the output says why). In the cms protocol the runner makes the FIFOs as CMS does, and each case
runs with a solution that opens them in either order.

    python3 run_cases.py --protocol P --checker-run PROGRAM --guess INTERACTOR
        --bulk INTERACTOR --processes INTERACTOR --solution PROGRAM
        [--wrapper PROGRAM [--windows]]
        [--example NAME=PROGRAM...] [--after CHECKER]
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases  # noqa: E402

# The longest any run may take, on top of its time limit, before the test fails as hung.
GRACE = 20
SAME_MOMENT = 0.02


def verdict_of_interactor(protocol, status, feedback, stderr):
    """The interactor's verdict as its judge reads it."""
    if protocol == "cms":
        with open(os.path.join(feedback, "outcome"), "rb") as f:
            outcome = f.read().strip()
        if status != 0:
            return "judge error"
        return {b"1.0": "accepted", b"0.0": "wrong answer"}.get(outcome, "judge error")
    if protocol == "kattis":
        if status == 42:
            return "accepted"
        return "wrong answer" if status == 43 else "judge error"
    table = {0: "accepted", 1: "wrong answer", 2: "wrong output format"}
    return table.get(status, "judge error")


def run_own(protocol, interactor, input_file, answer_file, solution, limit, wrapper,
            processes=1):
    """The judge's way: the interactor's standard output is the solution's standard input and
    the other way round; a wall-time limit stops both."""
    work = tempfile.mkdtemp()
    to_interactor = os.pipe()
    to_solution = os.pipe()
    if protocol == "cms":
        # CMS's way: two FIFOs for each of the solution's processes, named to the manager and,
        # behind its own arguments, to that process, with its number when there are several;
        # the test's input on the manager's standard input, its outcome on its output.
        pairs = [[os.path.join(work, "u%d_to_m" % i), os.path.join(work, "m_to_u%d" % i)]
                 for i in range(processes)]
        for fifo in sum(pairs, []):
            os.mkfifo(fifo)
        with open(input_file, "rb") as given, open(os.path.join(work, "outcome"), "wb") as out:
            inter = subprocess.Popen(wrapper + [interactor] + sum(pairs, []), stdin=given,
                                     stdout=out, stderr=subprocess.PIPE)
        numbers = [[str(i)] if processes > 1 else [] for i in range(processes)]
        sols = [subprocess.Popen(wrapper + solution + pair[::-1] + number,
                                 stdin=subprocess.DEVNULL)
                for pair, number in zip(pairs, numbers)]
    else:
        if protocol == "kattis":
            call = [interactor, input_file, answer_file, work]
        else:
            call = [interactor, input_file, os.path.join(work, "out"), answer_file]
        inter = subprocess.Popen(wrapper + call, stdin=to_interactor[0], stdout=to_solution[1],
                                 stderr=subprocess.PIPE)
        sols = [subprocess.Popen(wrapper + solution, stdin=to_solution[0],
                                 stdout=to_interactor[1])]
    for fd in to_interactor + to_solution:
        os.close(fd)
    stopped = []

    def stop():
        stopped.append(True)
        for process in [inter] + sols:
            try:
                process.kill()
            except OSError:
                pass

    timer = threading.Timer(limit, stop)
    timer.start()
    stderr = []
    reader = threading.Thread(target=lambda: stderr.append(inter.stderr.read()))
    reader.start()
    ended = {}

    def watch(name, process):
        code = process.wait()
        if not stopped:
            ended[name] = (time.monotonic(), code)

    watchers = [threading.Thread(target=watch, args=("interactor", inter))]
    watchers += [threading.Thread(target=watch, args=(i, sol)) for i, sol in enumerate(sols)]
    for t in watchers:
        t.start()
    for t in watchers:
        t.join()
    timer.cancel()
    reader.join()
    # The solution's processes end as one: once all have, by the first that failed, else the
    # last.
    ends = [ended[i] for i in range(len(sols)) if i in ended]
    if len(ends) == len(sols):
        failed = sorted(end for end in ends if end[1] != 0)
        ended["solution"] = failed[0] if failed else max(ends)
    if "solution" not in ended and "interactor" not in ended:
        return "time limit exceeded"
    if "interactor" not in ended:
        # A CMS manager may wait on the open of a FIFO that a process which failed never
        # opened: the process's failure is the verdict.
        if protocol == "cms" and "solution" in ended and ended["solution"][1] != 0:
            return "run-time error"
        return "judge error" if "solution" in ended else "time limit exceeded"
    said = verdict_of_interactor(protocol, ended["interactor"][1], work, stderr[0])
    if said == "judge error":
        return said
    # Ends within SAME_MOMENT are one moment, in which the solution's end comes first: an
    # interactor that meets the end of its output may end before the system has seen the
    # solution end. A solution ended by SIGPIPE was ended by the interactor's leaving.
    first = ("solution" not in ended or ended["solution"][1] == -signal.SIGPIPE or
             ended["interactor"][0] + SAME_MOMENT < ended["solution"][0])
    if said in ("wrong answer", "wrong output format") and first:
        return said
    if "solution" not in ended:
        return "time limit exceeded"
    if ended["solution"][1] != 0:
        return "run-time error"
    return said


def run_checker_run(checker_run, protocol, interactor, input_file, answer_file, solution, limit,
                    wrapper, after=None, processes=1, transcript=None):
    checker = ["--checker", after] if after else []
    if transcript:
        checker += ["--transcript", transcript]
    if processes > 1:
        checker += ["--processes", str(processes)]
    done = subprocess.run(wrapper + [checker_run, "--protocol", protocol, "--interactor",
                                     "--time-limit", str(limit)] + checker +
                          [interactor, input_file, answer_file, "--"] + solution,
                          stdout=subprocess.PIPE, timeout=limit + GRACE)
    report = done.stdout.decode("utf-8", errors="replace")
    first = report.splitlines()[0] if report else ""
    if done.returncode != 0 or not first.startswith("verdict: "):
        return "checker-run failed (%d): %s" % (done.returncode, report)
    return first[len("verdict: "):]


# A line of the transcript: the seconds, the side (none for the time limit's note), and what
# came or happened.
TRANSCRIPT_LINE = re.compile(r"^ *[0-9]+\.[0-9]{6} (solution  |interactor| {10}) (> .*|[a-z].*)$")


def transcript_fault(path, name):
    """What is wrong with the transcript's form, or None: every line of its form, both ends
    noted, and for the right solution the interactor's first words and the solution's first
    guess as they went."""
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    for line in lines:
        if not TRANSCRIPT_LINE.match(line):
            return "a line not of the form: %r" % line
    text = "\n".join(lines)
    wanted = ["solution   ended", "interactor ended"] if "time limit" not in text else []
    if name == "right":
        # A Windows solution's line ends with CR LF.
        wanted += ["interactor > 1000000000\\n", "solution   > 500000000"]
    missing = [w for w in wanted if w not in text]
    return "no %r in the transcript" % missing[0] if missing else None


# Calls a CMS manager must refuse, at once, as the judge's error (status 1) with a message: the
# arguments after the program's name (FIFO stands for a FIFO that exists) and the message.
CMS_REFUSED = [
    ([], b"Usage: "),
    (["FIFO"], b"Usage: "),
    (["FIFO", "FIFO", "FIFO"], b"Usage: "),
    (["FIFO", "missing"], b"Not a FIFO that opens: "),
    (["missing", "FIFO"], b"Not a FIFO that opens: "),
    (["plain", "FIFO"], b"Not a FIFO that opens: "),
]


def cms_refusals(interactor, wrapper):
    """The manager's refusals: each a failure's message, or nothing."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        fifo = os.path.join(work, "fifo")
        os.mkfifo(fifo)
        plain = os.path.join(work, "plain")
        open(plain, "w").close()
        names = {"FIFO": fifo, "missing": os.path.join(work, "missing"), "plain": plain}
        for arguments, message in CMS_REFUSED:
            call = [interactor] + [names[a] for a in arguments]
            done = subprocess.run(wrapper + call, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=GRACE)
            if done.returncode != 1 or done.stdout != b"" or message not in done.stderr:
                failures.append("%s: status %d, %r, %r" % (arguments, done.returncode,
                                                           done.stdout, done.stderr))
    return failures


def check(name, runner, got, want):
    """Prints the case's line: 1 when it failed, else 0."""
    print("%-4s %-16s %-12s %s (expected %s)" % ("ok" if got == want else "FAIL", name, runner,
                                                   got, want))
    return 0 if got == want else 1


def run_examples(args, examples, work, wrapper):
    """The example's solutions, and the checker after the interactor: the count of failures."""
    failures = 0
    input_file = os.path.join(work, "input.txt")
    answer_file = os.path.join(work, "answer.txt")
    with open(input_file, "w") as f:
        f.write(cases.GUESS_INPUT)
    for name, limit, verdict in cases.EXAMPLE_CASES if examples else []:
        solution = [examples[name]]
        for runner, got in (
                ("checker-run", run_checker_run(args.checker_run, args.protocol, args.guess,
                                                input_file, input_file, solution, limit,
                                                wrapper)),
                ("own runner", run_own(args.protocol, args.guess, input_file, input_file,
                                       solution, limit, wrapper))):
            failures += check("example " + name, runner, got, verdict)
    for name, answer, arguments, verdict in cases.AFTER_CASES if args.after else []:
        with open(answer_file, "w") as f:
            f.write(answer)
        got = run_checker_run(args.checker_run, args.protocol, args.guess, input_file,
                              answer_file, [args.solution] + arguments, 10, wrapper, args.after)
        failures += check(name, "checker-run", got, verdict)
    return failures


def run_process_cases(args, work, wrapper):
    """The cases of the interactor that talks with several processes: the count of failures."""
    failures = 0
    input_file = os.path.join(work, "input.txt")
    orders = [["fifo"], ["fifo-reversed"]] if args.protocol == "cms" else [[]]
    for name, text, arguments, verdict in cases.PROCESS_CASES:
        with open(input_file, "w") as f:
            f.write(text)
        for count in cases.PROCESS_COUNTS.get(args.protocol, [1]):
            for order in orders:
                solution = [args.solution] + order + arguments
                label = "%s, %d %s" % (name, count, " ".join(order))
                failures += check(label, "checker-run",
                                  run_checker_run(args.checker_run, args.protocol,
                                                  args.processes, input_file, input_file,
                                                  solution, 10, wrapper, processes=count),
                                  verdict)
                failures += check(label, "own runner",
                                  run_own(args.protocol, args.processes, input_file, input_file,
                                          solution, 10, wrapper, count), verdict)
    return failures


def run_unopened(args, work, wrapper):
    """The cms solutions that never open their FIFOs: the count of failures."""
    failures = 0
    input_file = os.path.join(work, "input.txt")
    with open(input_file, "w") as f:
        f.write(cases.GUESS_INPUT)
    for name, arguments, limit, verdict in cases.UNOPENED_CASES:
        solution = [args.solution] + arguments
        failures += check(name, "checker-run",
                          run_checker_run(args.checker_run, "cms", args.guess, input_file,
                                          input_file, solution, limit, wrapper), verdict)
        failures += check(name, "own runner", run_own("cms", args.guess, input_file, input_file,
                                                      solution, limit, wrapper), verdict)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--protocol", required=True)
    parser.add_argument("--checker-run", required=True)
    parser.add_argument("--guess", required=True)
    parser.add_argument("--bulk", required=True)
    parser.add_argument("--processes", required=True,
                        help="the interactor that talks with each process (PROCESS_CASES)")
    parser.add_argument("--solution", required=True)
    parser.add_argument("--wrapper", default=None)
    parser.add_argument("--windows", action="store_true",
                        help="the programs are Windows programs, run under --wrapper (wine)")
    parser.add_argument("--example", action="append", default=[],
                        help="NAME=PROGRAM: the example's solution NAME (cases.EXAMPLE_CASES)")
    parser.add_argument("--after", default=None, help="the checker after guess (AFTER_CASES)")
    args = parser.parse_args()
    wrapper = [args.wrapper] if args.wrapper else []
    interactors = {"guess": args.guess, "bulk": args.bulk}
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, interactor, text, arguments, limit, verdict in cases.CASES:
            input_file = os.path.join(work, "input.txt")
            answer_file = os.path.join(work, "answer.txt")
            with open(input_file, "w") as f:
                f.write(text)
            with open(answer_file, "w") as f:
                f.write(text)
            want = cases.expected(verdict, args.protocol)
            # A CMS solution opens its FIFOs itself, in one order or the other.
            orders = [["fifo"], ["fifo-reversed"]] if args.protocol == "cms" else [[]]
            for order in orders:
                solution = [args.solution] + order + arguments
                got = {
                    "checker-run": run_checker_run(args.checker_run, args.protocol,
                                                   interactors[interactor], input_file,
                                                   answer_file, solution, limit, wrapper),
                }
                # The same verdict when checker-run relays the programs to write the transcript.
                transcript = os.path.join(work, "transcript.txt")
                relayed = run_checker_run(args.checker_run, args.protocol,
                                          interactors[interactor], input_file, answer_file,
                                          solution, limit, wrapper, transcript=transcript)
                fault = transcript_fault(transcript, name) if relayed == want else None
                got["transcript"] = relayed if fault is None else relayed + "; " + fault
                if args.windows and name in cases.NOT_UNDER_WINE:
                    print("skip %-14s %-14s own runner   under wine: %s" % (
                        name, " ".join(order), cases.NOT_UNDER_WINE[name]))
                else:
                    got["own runner"] = run_own(args.protocol, interactors[interactor],
                                                input_file, answer_file, solution, limit, wrapper)
                for runner, verdict_got in got.items():
                    status = "ok" if verdict_got == want else "FAIL"
                    if verdict_got != want:
                        failures += 1
                    print("%-4s %-14s %-14s %-12s %s (expected %s)" % (
                        status, name, " ".join(order), runner, verdict_got, want))
        examples = dict(e.split("=", 1) for e in args.example)
        failures += run_examples(args, examples, work, wrapper)
        failures += run_process_cases(args, work, wrapper)
        if args.protocol == "cms":
            failures += run_unopened(args, work, wrapper)
    if args.protocol == "cms":
        for failure in cms_refusals(args.guess, wrapper):
            failures += 1
            print("FAIL refused call " + failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
