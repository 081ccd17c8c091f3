// checker-default's rule on the in-memory platform: its flags, and whole checks of outputs
// against answers under them, read in pieces of every size.
#include "programs/default.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "tests/support/memory_platform.h"
#include "tests/support/rules.h"

using namespace standard::default_validator;

namespace {

std::vector<const char*> arguments;

const char* argumentAt(int i) { return arguments[static_cast<size_t>(i)]; }

// The flags of `given`, or the exit status of the judge's error they come to (0: none).
struct FlagsRead {
  Flags flags;
  int error;
  std::string console;
};

FlagsRead readAll(const std::vector<const char*>& given) {
  resetProcess();
  arguments = given;
  FlagsRead read{};
  if (runUntilEnd([&] { read.flags = readFlags(static_cast<int>(given.size()), argumentAt); })) {
    read.error = memory.exitStatus;
    read.console = consoleBytes();
  }
  return read;
}

TEST(DefaultFlags, EachFlagAndTolerance) {
  FlagsRead none = readAll({});
  EXPECT_EQ(none.error, 0);
  EXPECT_FALSE(none.flags.caseSensitive || none.flags.spaceSensitive || none.flags.numbers());

  FlagsRead both = readAll({"space_change_sensitive", "case_sensitive", "case_sensitive"});
  EXPECT_EQ(both.error, 0);
  EXPECT_TRUE(both.flags.caseSensitive && both.flags.spaceSensitive && !both.flags.numbers());

  FlagsRead shorthand = readAll({"float_tolerance", "1e-6"});
  EXPECT_EQ(shorthand.error, 0);
  EXPECT_TRUE(shorthand.flags.relative && shorthand.flags.absolute);
  EXPECT_EQ(shorthand.flags.relativeTolerance, 1e-6);
  EXPECT_EQ(shorthand.flags.absoluteTolerance, 1e-6);

  FlagsRead apart = readAll({"float_absolute_tolerance", ".5", "case_sensitive",
                             "float_relative_tolerance", "0"});
  EXPECT_EQ(apart.error, 0);
  EXPECT_TRUE(apart.flags.relative && apart.flags.absolute && apart.flags.caseSensitive);
  EXPECT_EQ(apart.flags.absoluteTolerance, 0.5);
  EXPECT_EQ(apart.flags.relativeTolerance, 0.0);

  FlagsRead relative = readAll({"float_relative_tolerance", "2E-3"});
  EXPECT_TRUE(relative.flags.relative && !relative.flags.absolute);
  EXPECT_EQ(relative.flags.relativeTolerance, 2e-3);
}

// Each mistake in the flags is the judge's error, with a message that says which.
TEST(DefaultFlags, JudgeErrors) {
  struct Case {
    std::vector<const char*> flags;
    std::string message;
  } cases[] = {
      {{"case_insensitive"}, "Unknown flag 'case_insensitive'; the flags are case_sensitive"},
      {{"Case_sensitive"}, "Unknown flag 'Case_sensitive'"},
      {{"float_tolerance"}, "float_tolerance needs a value: a number 0 or above"},
      {{"float_tolerance", "abc"}, "float_tolerance needs a number 0 or above, got 'abc'"},
      {{"float_absolute_tolerance", "-1e-6"}, "float_absolute_tolerance needs a number 0 or above, got '-1e-6'"},
      {{"float_relative_tolerance", "1e400"}, "got '1e400'"},
      {{"float_tolerance", "inf"}, "got 'inf'"},
      {{"float_tolerance", "0x1p-20"}, "got '0x1p-20'"},
      {{"float_tolerance", "1e-6 "}, "got '1e-6 '"},
      {{"float_tolerance", ""}, "got ''"},
      {{"float_tolerance", "case_sensitive"}, "got 'case_sensitive'"},
      {{"float_relative_tolerance", "1", "float_relative_tolerance", "1"},
       "float_relative_tolerance is given twice"},
      {{"float_tolerance", "1", "float_tolerance", "2"}, "float_tolerance is given twice"},
      {{"float_tolerance", "1", "float_absolute_tolerance", "1"}, "float_tolerance sets both tolerances"},
      {{"float_relative_tolerance", "1", "float_tolerance", "1"}, "float_tolerance sets both tolerances"},
      {{"float_tolerance", "1", "case_sensitive", "float_relative_tolerance", "1"},
       "float_tolerance sets both tolerances"},
  };
  for (const Case& c : cases) {
    FlagsRead read = readAll(c.flags);
    EXPECT_EQ(read.error, 5) << c.message;
    EXPECT_NE(read.console.find(c.message), std::string::npos) << read.console;
  }
}

// A whole check of `output` against `answer` under `flags`, read `limit` bytes at a time (0:
// as a file on disk reads): its exit status and console.
struct Checked {
  int status;
  std::string console;
};

Checked run(const std::vector<const char*>& flags, const std::string& output,
            const std::string& answer, size_t limit = 0) {
  FlagsRead read = readAll(flags);
  EXPECT_EQ(read.error, 0);
  memory.readChunk = limit > 0 ? limit : SIZE_MAX;
  memory.files["output"].bytes = output;
  memory.files["answer"].bytes = answer;
  // As the kattis protocol it ships in reads and quotes.
  detail::useUtf8Protocol();
  int status = exitStatusOf([&] {
    detail::openStream(outputStream, "output", Output);
    detail::openStream(answerStream, "answer", Answer);
    check(read.flags);
  });
  return {status, consoleBytes()};
}

constexpr int Accepted = 0, Rejected = 1;

// The rules of the format, each on a pair or two, in every piece size.
TEST(DefaultCheck, Rules) {
  const std::vector<const char*> none, caseSensitive{"case_sensitive"},
      spaces{"space_change_sensitive"}, tolerance{"float_tolerance", "1e-6"},
      absolute{"float_absolute_tolerance", "0.1"}, relative{"float_relative_tolerance", "0.1"},
      tolerant{"float_absolute_tolerance", "0.5", "float_relative_tolerance", "0.01"};
  struct Case {
    const std::vector<const char*>* flags;
    std::string output, answer;
    int status;
  } cases[] = {
      // Tokens, and case.
      {&none, "Hello World\n", "hello world\n", Accepted},
      {&caseSensitive, "Hello World\n", "hello world\n", Rejected},
      {&caseSensitive, "hello world\n", "hello world\n", Accepted},
      {&none, "\xC3\x84", "\xC3\xA4", Rejected},  // only ASCII letters fold
      {&none, "[", "{", Rejected},
      // Whitespace: all six separate tokens, any run is any other.
      {&none, "a\tb\vc\fd\re\nf g", "a b c d e f g", Accepted},
      {&none, "\n\n  a   b\f\v\r\n", "a b\n", Accepted},
      {&none, "ab", "a b", Rejected},
      // With space_change_sensitive every run counts, leading and trailing ones too.
      {&spaces, "a b\n", "a b\n", Accepted},
      {&spaces, "a  b\n", "a b\n", Rejected},
      {&spaces, "a\tb\n", "a b\n", Rejected},
      {&spaces, "a b", "a b\n", Rejected},
      {&spaces, "a b\n\n", "a b\n", Rejected},
      {&spaces, " a b\n", "a b\n", Rejected},
      {&spaces, "a\fb\v", "a\fb\v", Accepted},
      {&spaces, "A b\n", "a b\n", Accepted},
      // Tokens in number: more or fewer is wrong.
      {&none, "1 2 3", "1 2", Rejected},
      {&none, "1 2", "1 2 3", Rejected},
      {&none, "", "", Accepted},
      {&none, " \n", "", Accepted},
      {&none, "x", "", Rejected},
      // Numbers without a tolerance are tokens like any other.
      {&none, "1.0", "1", Rejected},
      {&none, "1E5", "1e5", Accepted},
      // With one, any spelling of a number within it; integers are numbers too.
      {&tolerance, "3.14000000e-2", "0.0314", Accepted},
      {&tolerance, "1.0000001", "1", Accepted},
      {&tolerance, "1.00001", "1", Rejected},
      {&tolerance, "2", "2.0000000", Accepted},
      {&tolerance, "+5.", "5", Accepted},
      {&tolerance, "-0", "0", Accepted},
      {&tolerance, "abc", "1.5", Rejected},
      {&tolerance, "nan", "1.5", Rejected},
      {&tolerance, "1e400", "1.5", Rejected},
      // Answer tokens that are no numbers by the format's grammar compare as strings.
      {&tolerance, "INF", "inf", Accepted},
      {&tolerance, "nan", "NaN", Accepted},
      {&tolerance, "0x10", "0x10", Accepted},
      {&tolerance, "16", "0x10", Rejected},
      {&tolerance, "1,5", "1,5", Accepted},
      {&tolerance, "1.5", "1,5", Rejected},
      {&tolerance, "1e", "1E", Accepted},
      {&tolerance, ".", ".", Accepted},
      // An answer number beyond the range of double stands as written.
      {&tolerance, "1e400", "1e400", Accepted},
      {&tolerance, "2e400", "1e400", Rejected},
      // Absolute, relative, and either of the two.
      {&absolute, "100.09", "100", Accepted},
      {&absolute, "100.2", "100", Rejected},
      {&relative, "109", "100", Accepted},
      {&relative, "0.2", "0.1", Rejected},
      {&relative, "0", "0", Accepted},
      {&relative, "1e-300", "0", Rejected},
      {&tolerant, "100.9", "100", Accepted},  // relative only
      {&tolerant, "0.4", "0", Accepted},      // absolute only
      {&tolerant, "102", "100", Rejected},    // neither
      // NUL is a byte like any other.
      {&none, std::string("abc\0xyz", 7), "abc", Rejected},
      {&none, "abc", std::string("abc\0xyz", 7), Rejected},
      {&none, std::string("a\0b", 3), std::string("a\0B", 3), Accepted},
      {&none, std::string("a\0 b", 4), std::string("a\0 b", 4), Accepted},
  };
  for (size_t limit : {size_t{0}, size_t{1}, size_t{3}}) {
    for (const Case& c : cases) {
      Checked checked = run(*c.flags, c.output, c.answer, limit);
      EXPECT_EQ(checked.status, c.status)
          << testing::PrintToString(c.output) << " / " << testing::PrintToString(c.answer)
          << ", " << (c.flags->empty() ? "" : (*c.flags)[0]) << ", limit " << limit << ": "
          << checked.console;
    }
  }
}

// Tokens of any length, alike or not at any byte, case folded or not, in constant memory.
TEST(DefaultCheck, LongTokens) {
  std::string lower(300000, 'q'), upper(300000, 'Q');
  EXPECT_EQ(run({}, lower + "\n", upper).status, Accepted);
  EXPECT_EQ(run({"case_sensitive"}, lower, upper).status, Rejected);
  std::string changed = lower;
  changed[200000] = 'r';
  EXPECT_EQ(run({}, changed, lower).status, Rejected);
  EXPECT_EQ(run({}, lower + "q", lower).status, Rejected);
  std::string digits(100000, '1');
  EXPECT_EQ(run({"float_tolerance", "1e-6"}, "0." + digits + "9", "0." + digits).status, Accepted);
  EXPECT_EQ(run({"float_tolerance", "1e-6"}, "0." + digits + "9", "0.2" + digits).status, Rejected);
}

// Whitespace messages name where the run stands and show both runs whole, escaped.
TEST(DefaultCheck, WhitespaceMessages) {
  struct Case {
    std::string output, answer, message;
  } cases[] = {
      {"a \n b", "a \n\nb", "Whitespace after token 1: expected ' \\n\\n', got ' \\n '"},
      {" a", "a", "Whitespace before token 1: expected '', got ' '"},
      {"a b c\t", "a b c\r\n", "Whitespace after token 3: expected '\\r\\n', got '\\t'"},
      {"a\fb", "a\vb", "Whitespace after token 1: expected '\\x0B', got '\\x0C'"},
      {"a" + std::string(100, ' ') + "b", "a b",
       "Whitespace after token 1: expected ' ', got '" + std::string(57, ' ') + "...'"},
  };
  for (const Case& c : cases) {
    for (size_t limit : {size_t{0}, size_t{1}}) {
      Checked checked = run({"space_change_sensitive"}, c.output, c.answer, limit);
      EXPECT_EQ(checked.status, Rejected) << c.message;
      EXPECT_NE(checked.console.find(c.message), std::string::npos) << checked.console;
    }
  }
  // Long files alike but for one run of whitespace far in: the run is found whole.
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "token" + std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
  std::string changed = text;
  size_t at = changed.find("token77777 ") + 10;
  changed.replace(at, 1, " \n");
  Checked checked = run({"space_change_sensitive"}, changed, text);
  EXPECT_NE(checked.console.find("Whitespace after token 77778: expected ' ', got ' \\n'"),
            std::string::npos)
      << checked.console;
  EXPECT_EQ(run({"space_change_sensitive"}, text, text).status, Accepted);
  EXPECT_EQ(run({}, changed, text).status, Accepted);
}

// More tokens than the answer's: the first of them is quoted, as far as whitespace ends it.
TEST(DefaultCheck, TrailingToken) {
  for (size_t limit : {size_t{0}, size_t{1}}) {
    Checked checked = run({}, "1 \n\vx\fy z", "1\n", limit);
    EXPECT_EQ(checked.status, Rejected);
    EXPECT_NE(checked.console.find("2: expected the end of the output, got 'x'"), std::string::npos)
        << checked.console;
  }
}

// Equal files, numbers written otherwise and a long blank tail are taken the fast ways; what
// they accept and where they stop is the rule's.
TEST(DefaultCheck, ManyTokens) {
  std::string answer, output, wrong;
  for (int i = 0; i < 200000; ++i) {
    answer += std::to_string(i) + ".000000000" + (i % 10 == 9 ? "\n" : " ");
    output += std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
  }
  wrong = output;
  wrong.replace(wrong.find(" 123456 "), 8, " 123457 ");
  const std::vector<const char*> tolerance{"float_tolerance", "1e-6"};
  EXPECT_EQ(run(tolerance, output, answer).status, Accepted);
  EXPECT_EQ(run(tolerance, answer, answer).status, Accepted);
  EXPECT_EQ(run(tolerance, wrong, answer).status, Rejected);
  EXPECT_EQ(run({}, output, output).status, Accepted);
  EXPECT_EQ(run({}, wrong, output).status, Rejected);
  EXPECT_EQ(run({}, output + std::string(3000000, '\n') + "\f\v", output).status, Accepted);
  EXPECT_EQ(run({}, output + std::string(3000000, '\n') + "x", output).status, Rejected);
}


// ---- Random pairs against the format's rules written out plainly (tests/support/rules.h) ----

// Tokens and runs that lean toward the edges of the rules: numbers a hair inside and outside
// the tolerances, spellings of one value, case, words that look like numbers, NUL.
const std::vector<std::string> Vocabulary = {
    "1", "1.0", "1.0000001", "1.00001", "0.9999999", "1e0", "1E-0", "+1.", ".1", "0.1", "-0",
    "0", "1e400", "-1e400", "1e-400", "nan", "inf", "abc", "ABC", "aBc", std::string("a\0b", 3),
    "1,5", "0x10", "1e", ".", "-", "+.5", "100", "100.4", "100.6", "99.5", "1e2", "12345678901234567890",
    "0.30000000000000004", "0.3", "1.5", "1.5000009", "1.4999991",
};
const std::string SpaceBytes = " \t\n\v\f\r";

TEST(DefaultCheck, RandomPairsAgainstTheFormat) {
  const std::vector<std::vector<const char*>> flagSets = {
      {},
      {"case_sensitive"},
      {"space_change_sensitive"},
      {"float_tolerance", "1e-6"},
      {"float_absolute_tolerance", "0.5"},
      {"float_relative_tolerance", "1e-3", "case_sensitive"},
      {"float_absolute_tolerance", "0.5", "float_relative_tolerance", "1e-6", "space_change_sensitive"},
  };
  std::mt19937 random(19);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  // A run of whitespace: mostly one or two bytes, now and then `longRun`; mostly spaces and
  // tabs, now and then any of the six.
  auto spaceRun = [&](size_t longRun) {
    std::string run;
    size_t length = pick(8) == 0 ? longRun : 1 + pick(2);
    for (size_t i = 0; i < length; ++i) run += SpaceBytes[pick(pick(3) == 0 ? 6 : 2)];
    return run;
  };
  int accepted = 0, rejected = 0;
  for (int round = 0; round < 3000; ++round) {
    // Long runs reach across the edges of the reads.
    size_t longRun = pick(4) == 0 ? 3000 : 3;
    size_t count = pick(12);
    std::vector<std::string> tokens, runs;
    for (size_t i = 0; i < count; ++i) {
      tokens.push_back(Vocabulary[pick(Vocabulary.size())]);
      runs.push_back(i + 1 < count || pick(2) == 0 ? spaceRun(longRun) : "");
    }
    std::string answer = pick(3) == 0 ? spaceRun(longRun) : "";
    for (size_t i = 0; i < count; ++i) answer += tokens[i] + runs[i];
    // The output: the same with a change or two, or none.
    for (size_t changes = pick(3); changes > 0 && count > 0; --changes) {
      size_t at = pick(count);
      auto offset = static_cast<std::ptrdiff_t>(at);
      switch (pick(5)) {
        case 0:
          tokens[at] = Vocabulary[pick(Vocabulary.size())];
          break;
        case 1:
          runs[at] = spaceRun(longRun);
          break;
        case 2:
          for (char& c : tokens[at]) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          break;
        case 3:
          tokens.erase(tokens.begin() + offset);
          runs.erase(runs.begin() + offset);
          --count;
          break;
        default:
          tokens.insert(tokens.begin() + offset, "1");
          runs.insert(runs.begin() + offset, "\n");
          ++count;
          break;
      }
    }
    std::string output = pick(3) == 0 ? spaceRun(longRun) : "";
    for (size_t i = 0; i < count; ++i) output += tokens[i] + runs[i];
    const std::vector<const char*>& flags = flagSets[pick(flagSets.size())];
    bool expected = rules::defaultAccepts(std::vector<std::string>(flags.begin(), flags.end()), output, answer);
    size_t limit = std::vector<size_t>{0, 1, 5, 64}[pick(4)];
    Checked checked = run(flags, output, answer, limit);
    ASSERT_EQ(checked.status, expected ? Accepted : Rejected)
        << "round " << round << ", limit " << limit << ", flags " << flags.size() << "\noutput "
        << testing::PrintToString(output) << "\nanswer " << testing::PrintToString(answer) << "\n"
        << checked.console;
    (expected ? accepted : rejected) += 1;
  }
  // The pairs must lean both ways, or they would show little.
  EXPECT_GT(accepted, 600);
  EXPECT_GT(rejected, 600);
}

}  // namespace
