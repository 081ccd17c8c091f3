"""Runs the multi-pass cases (cases.PASS_CASES) through checker-run in the kattis protocol:
each must come to its verdict after the passes it names.

    python3 run_passes.py --checker-run PROGRAM --passes INTERACTOR --remember INTERACTOR
        --stray PROGRAM --solution PROGRAM --right PROGRAM --wrong PROGRAM [--wrapper PROGRAM]
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cases  # noqa: E402

LIMIT = 10


def main():
    parser = argparse.ArgumentParser()
    for name in ("checker-run", "passes", "remember", "stray", "solution", "right", "wrong"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--wrapper", default=None)
    args = parser.parse_args()
    wrapper = [args.wrapper] if args.wrapper else []
    interactors = {"passes": args.passes, "remember": args.remember, "stray": args.stray}
    solutions = {"right": [args.right], "wrong": [args.wrong]}
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for name, interactor, text, answer, solution, passes, verdict, count in cases.PASS_CASES:
            input_file = os.path.join(work, "input.txt")
            answer_file = os.path.join(work, "answer.txt")
            with open(input_file, "w") as f:
                f.write(text)
            with open(answer_file, "w") as f:
                f.write(answer)
            call = solutions.get(solution[0], [args.solution] + solution)
            limit = [] if passes is None else ["--passes", str(passes)]
            done = subprocess.run(wrapper + [args.checker_run, "--protocol", "kattis",
                                             "--interactor", "--time-limit", str(LIMIT)] + limit +
                                  [interactors[interactor], input_file, answer_file, "--"] + call,
                                  stdout=subprocess.PIPE, timeout=LIMIT * (count + 1) + 20)
            report = done.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")
            lines = report.splitlines()
            # One pass is told by no line of passes at all.
            want = ["verdict: " + verdict] + (["passes: %d" % count] if count > 1 else [])
            got = lines[:1] + [line for line in lines if line.startswith("passes: ")]
            ok = done.returncode == 0 and got == want
            if not ok:
                failures += 1
            print("%-4s %-22s %s" % ("ok" if ok else "FAIL", name,
                                     report if not ok else lines[0]))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
