"""The single header as a judge uses it: one checker source and checklib.hpp, compiled by the
judge's own plain command, then run on a table of cases.

    python3 tests/single_header/test_single_header.py --header checklib.hpp --work DIR
        --compiler CXX [--compiler CXX...] --std STD [--std STD...] [--wrapper PROGRAM]
        [--windows] [--jobs N]
    python3 tests/single_header/test_single_header.py --interactions --header checklib.hpp
        --work DIR --compiler CXX [--compiler CXX...] --std STD --checker-run PROGRAM
        --solution PROGRAM [--jobs N]

Each compiler at each standard builds tests/consumers/distinct.cc, its includes of the library
turned into one of checklib.hpp, with the command of problemtools (g++ -g -O2 -std=gnu++XX
-static ... -lrt -Wl,--whole-archive -lpthread -Wl,--no-whole-archive), or with --windows a
plain static MinGW build, exceptions and RTTI on as the compilers have them. The header must
define its own names inside namespace checklib and no macro but its own. Each compiler, at its
first standard, also builds tests/e2e/verdict_checker.cc for every protocol but the native one,
chosen by one definition before the include, and runs it on that protocol's verdict table, and
the example's validator (examples/custom-checker/path_validator.cc) for every protocol, on a
valid and an invalid input. And each compiler builds the header alone and the checker under a
setter's strictest flags (STRICT_FLAGS), every warning an error.

With --interactions, and only then, each compiler builds the interactors (INTERACTORS) in each
protocol and runs them on the interaction cases (tests/interact/run_cases.py, through
checker-run and the runner of its own): their verdicts depend on time, so ctest runs that call
beside no other test.

The compiles, a few seconds of one core each and none waiting for another, run first, --jobs at
a time; the programs run only once all are done, so that no compile slows down an interaction.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "consumers"))
import distinct  # noqa: E402

TESTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
E2E = os.path.join(TESTS, "e2e")
VERDICT_CHECKER = os.path.join(E2E, "verdict_checker.cc")
PROTOCOLS = ("kattis", "testlib", "cms")
VALIDATOR = os.path.join(os.path.dirname(TESTS), "examples", "custom-checker", "path_validator.cc")
# The interactors, the example's, the tests' one that sends more than a pipe holds and the one
# that talks with each of the contestant's processes, built in each protocol that has
# interactions and run on the interaction cases.
INTERACTORS = {"guess": os.path.join(os.path.dirname(TESTS), "examples", "interactive", "guess.cc"),
               "bulk": os.path.join(TESTS, "interact", "bulk.cc"),
               "processes": os.path.join(TESTS, "interact", "processes.cc")}
INTERACTION_PROTOCOLS = ("native", "kattis", "testlib", "cms")
# The validator in each protocol: its statuses for a valid and an invalid input, and the start of
# the library's message on the invalid one ("04 1": a leading zero), in the protocol's language.
VALIDATOR_PROTOCOLS = {
    "native": (0, 3, "Строка 1, столбец 1, n: ожидалось целое число".encode("cp866")),
    "kattis": (42, 43, b"Line 1, column 1, n: expected an integer"),
    "testlib": (0, 3, b"Line 1, column 1, n: expected an integer"),
    "cms": (0, 3, b"Line 1, column 1, n: expected an integer"),
}
# ISO C++17 and no extension the compiler would have to excuse, with the warnings a careful
# setter or judge turns on.
STRICT_FLAGS = ["-std=c++17", "-pedantic-errors", "-Wall", "-Wextra", "-Wpedantic", "-Wshadow",
                "-Wconversion", "-Werror"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command):
    return finished(command, subprocess.run(command, stdout=subprocess.PIPE,
                                            stderr=subprocess.STDOUT))


def finished(command, done):
    """The output of a command that must succeed."""
    if done.returncode != 0:
        fail("%s exited with %d:\n%s" % (" ".join(command), done.returncode,
                                         done.stdout.decode(errors="replace")))
    return done.stdout.decode(errors="replace")


class Compiles:
    """Every compile of the test, started as it is asked for, --jobs at a time."""

    def __init__(self, jobs):
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)

    def start(self, command):
        """A compile that must succeed: a call that waits for it and gives its output."""
        future = self.pool.submit(subprocess.run, command, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT)
        return lambda: finished(command, future.result())

    def start_checked(self, command):
        """A compile whose failure is a finding: a call that waits for it and gives it."""
        return self.pool.submit(subprocess.run, command, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT).result

    def wait(self):
        self.pool.shutdown(wait=True)


def check_names(header, compiler, work):
    """No macro but CHECKLIB_ ones (NOMINMAX is given back), and no symbol outside checklib
    except the compiler's own (reserved names and the assembler's local labels) and the system
    headers' inline functions that the header's code instantiates (weak, in namespace std)."""
    with open(header, encoding="utf-8") as f:
        text = f.read()
    macros = set(re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M)) - {"NOMINMAX"}
    foreign = sorted(m for m in macros if not m.startswith("CHECKLIB_"))
    if foreign:
        fail("the header defines macros of no prefix of its own: %s" % foreign)
    source = os.path.join(work, "only_header.cc")
    with open(source, "w") as f:
        f.write('#include "checklib.hpp"\nint main() { return 0; }\n')
    obj = os.path.join(work, "only_header.o")
    run([compiler, "-std=gnu++17", "-O0", "-c", "-o", obj, source])
    symbols = run(["nm", "-C", "--defined-only", obj]).splitlines()
    outside = []
    for line in symbols:
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        kind, name = parts[1], parts[2]
        # A function template's instance is demangled with its return type first.
        name = re.sub(r"^[\w:]+(?: [\w:]+)*[ *&]+(?=checklib::)", "", name)
        if name.startswith(("checklib::", "_", ".", "DW.ref.")) or name == "main":
            continue
        if kind in ("W", "V") and name.startswith("std::"):
            continue
        outside.append(name)
    if outside:
        fail("the header defines names outside namespace checklib: %s" % outside)


def judge_command(compiler, std, binary, source, windows):
    """The command a judge compiles a checker with."""
    if windows:
        return [compiler, "-g", "-O2", "-std=" + std, "-static", "-o", binary + ".exe", source]
    return [compiler, "-g", "-O2", "-std=" + std, "-static", "-o", binary, source, "-lrt",
            "-Wl,--whole-archive", "-lpthread", "-Wl,--no-whole-archive"]


def as_single_header(source, first_lines=""):
    """A source of the library's own as a setter writes it for the one header."""
    source, count = re.subn(r"#include [<\"]checklib/stream.h[>\"]\n#include [<\"]checklib/verdict.h[>\"]\n",
                            first_lines + '#include "checklib.hpp"\n', source)
    if count != 1:
        fail("a source does not include the library as expected")
    return source


def strict_failures(compiler, checker_source, opts, compiles):
    """The header alone, in each protocol, and the checker, compiled under STRICT_FLAGS at -O0
    and -O2 (some warnings need the optimiser's analysis)."""
    sources = [checker_source]
    for protocol in ("native",) + PROTOCOLS:
        path = os.path.join(opts.work, "strict-%s.cc" % protocol)
        chosen = "" if protocol == "native" else "#define CHECKLIB_PROTOCOL_%s\n" % protocol.upper()
        with open(path, "w") as f:
            f.write(chosen + '#include "checklib.hpp"\nint main() { return 0; }\n')
        sources.append(path)
    started = []
    for source in sources:
        for level in ("-O0", "-O2"):
            command = [compiler] + STRICT_FLAGS + [level, "-c", "-o", os.devnull, source]
            started.append((command, compiles.start_checked(command)))

    def finish():
        failures = []
        for command, done in started:
            if done().returncode != 0:
                failures.append("%s:\n%s" % (" ".join(command),
                                             done().stdout.decode(errors="replace")))
        print("%s: the header and the checker under %s" % (compiler, " ".join(STRICT_FLAGS)))
        return failures
    return finish


def protocol_failures(compiler, std, opts, compiles):
    """The verdict checker built from the one header for each protocol, on its verdict table."""
    with open(VERDICT_CHECKER, encoding="utf-8") as f:
        source = f.read()
    started = []
    for protocol in PROTOCOLS:
        name = "verdict-%s-%s" % (protocol, os.path.basename(compiler))
        path = os.path.join(opts.work, name + ".cc")
        with open(path, "w", encoding="utf-8") as f:
            f.write(as_single_header(source, "#define CHECKLIB_PROTOCOL_%s\n" % protocol.upper()))
        binary = os.path.join(opts.work, name)
        started.append((protocol, name, binary,
                        compiles.start(judge_command(compiler, std, binary, path, opts.windows))))

    def finish():
        failures = []
        for protocol, name, binary, built in started:
            built()
            command = [sys.executable, os.path.join(E2E, "run_cases.py"), "--table", "verdict",
                       "--protocol", protocol,
                       "--checker", binary + (".exe" if opts.windows else "")]
            if opts.windows:
                command += ["--platform", "windows", "--wrapper", opts.wrapper]
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if done.returncode != 0:
                failures.append("%s, %s: %s" % (name, std, done.stdout.decode(errors="replace")))
            else:
                print("%s -std=%s: the %s protocol judges every verdict case" % (compiler, std,
                                                                                 protocol))
        return failures
    return finish


def validator_failures(compiler, std, opts, compiles):
    """The example's validator built from the one header in each protocol, chosen by one
    definition before the include (none for the native one), on a valid and an invalid input."""
    with open(VALIDATOR, encoding="utf-8") as f:
        source = f.read()
    started = []
    for protocol, expected in VALIDATOR_PROTOCOLS.items():
        chosen = "" if protocol == "native" else "#define CHECKLIB_PROTOCOL_%s\n" % protocol.upper()
        text, count = re.subn(r"#include <checklib/read.h>\n", chosen + '#include "checklib.hpp"\n',
                              source)
        if count != 1:
            fail("the validator does not include the library as expected")
        name = "validator-%s-%s" % (protocol, os.path.basename(compiler))
        path = os.path.join(opts.work, name + ".cc")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        binary = os.path.join(opts.work, name)
        started.append((protocol, expected, name, binary,
                        compiles.start(judge_command(compiler, std, binary, path, opts.windows))))

    def finish():
        failures = []
        for protocol, (valid, invalid, message), name, binary, built in started:
            built()
            command = ([opts.wrapper] if opts.wrapper else []) + [
                binary + (".exe" if opts.windows else "")]
            for given, status, error in ((b"2 1\n2 1\n", valid, b""),
                                         (b"04 1\n1 4\n", invalid, message)):
                done = subprocess.run(command, input=given, stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, timeout=60)
                if done.returncode != status or (error and error not in done.stderr) or done.stdout:
                    failures.append("%s on %r: status %d, output %r, error %r; expected %d and %r" % (
                        name, given, done.returncode, done.stdout, done.stderr, status, error))
            print("%s -std=%s: the validator in the %s protocol" % (compiler, std, protocol))
        return failures
    return finish


def interactor_failures(compiler, std, opts, compiles):
    """The interactors built from the one header in each protocol, on the interaction cases."""
    started = []
    for protocol in INTERACTION_PROTOCOLS:
        chosen = "" if protocol == "native" else "#define CHECKLIB_PROTOCOL_%s\n" % protocol.upper()
        binaries = {}
        builds = []
        for name, source_path in INTERACTORS.items():
            with open(source_path, encoding="utf-8") as f:
                source = f.read()
            text, count = re.subn(r"#include <checklib/interact.h>\n#include <checklib/read.h>\n",
                                  chosen + '#include "checklib.hpp"\n', source)
            if count != 1:
                fail("%s does not include the library as expected" % source_path)
            base = "%s-%s-%s" % (name, protocol, os.path.basename(compiler))
            path = os.path.join(opts.work, base + ".cc")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            binaries[name] = os.path.join(opts.work, base)
            builds.append(compiles.start(judge_command(compiler, std, binaries[name], path,
                                                       opts.windows)))
        started.append((protocol, binaries, builds))

    def finish():
        failures = []
        for protocol, binaries, builds in started:
            for built in builds:
                built()
            done = subprocess.run([sys.executable, os.path.join(TESTS, "interact", "run_cases.py"),
                                   "--protocol", protocol, "--checker-run", opts.checker_run,
                                   "--guess", binaries["guess"], "--bulk", binaries["bulk"],
                                   "--processes", binaries["processes"],
                                   "--solution", opts.solution],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if done.returncode != 0:
                failures.append("interactors, %s: %s" % (protocol,
                                                         done.stdout.decode(errors="replace")))
            else:
                print("%s -std=%s: the interactors in the %s protocol" % (compiler, std, protocol))
        return failures
    return finish


def distinct_failures(compiler, std, checker_source, opts, compiles):
    """The checker built at one standard, on the cases of distinct.py."""
    binary = os.path.join(opts.work, "distinct-%s-%s" % (os.path.basename(compiler), std))
    built = compiles.start(judge_command(compiler, std, binary, checker_source, opts.windows))

    def finish():
        built()
        cases = os.path.join(opts.work, "cases")
        os.makedirs(cases, exist_ok=True)
        failures = distinct.judge(binary + (".exe" if opts.windows else ""), cases,
                                  [opts.wrapper] if opts.wrapper else [])
        print("%s -std=%s: builds and judges every case" % (compiler, std))
        return failures
    return finish


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--header", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--compiler", action="append", required=True)
    ap.add_argument("--std", action="append", required=True)
    ap.add_argument("--wrapper", default="")
    ap.add_argument("--windows", action="store_true")
    ap.add_argument("--interactions", action="store_true",
                    help="the interactors alone, on the interaction cases (not with --windows)")
    ap.add_argument("--checker-run", help="checker-run, for the interactors")
    ap.add_argument("--solution", help="tests/interact/solution.cc built, for the interactors")
    ap.add_argument("--jobs", type=int, default=1, help="how many compiles run at once")
    opts = ap.parse_args()
    if opts.interactions and (opts.windows or not (opts.checker_run and opts.solution)):
        fail("--interactions needs --checker-run and --solution, and no --windows")

    shutil.rmtree(opts.work, ignore_errors=True)
    os.makedirs(opts.work)
    shutil.copy(opts.header, os.path.join(opts.work, "checklib.hpp"))
    with open(distinct.SOURCE, encoding="utf-8") as f:
        source = f.read()
    # As a setter writes it for the one header: one include in place of the library's.
    source = as_single_header(source)
    checker_source = os.path.join(opts.work, "distinct.cc")
    with open(checker_source, "w", encoding="utf-8") as f:
        f.write(source)

    compiles = Compiles(opts.jobs)
    finishes = []
    for compiler in opts.compiler:
        if shutil.which(compiler) is None:
            fail("no compiler %s" % compiler)
        if opts.interactions:
            finishes.append(interactor_failures(compiler, opts.std[0], opts, compiles))
            continue
        for std in opts.std:
            finishes.append(distinct_failures(compiler, std, checker_source, opts, compiles))
        finishes.append(strict_failures(compiler, checker_source, opts, compiles))
        finishes.append(protocol_failures(compiler, opts.std[0], opts, compiles))
        finishes.append(validator_failures(compiler, opts.std[0], opts, compiles))
    if not opts.windows and not opts.interactions:
        check_names(os.path.join(opts.work, "checklib.hpp"), opts.compiler[0], opts.work)
    compiles.wait()
    failures = []
    for finish in finishes:
        failures += finish()
    if failures:
        fail("\n".join(failures))


if __name__ == "__main__":
    main()
