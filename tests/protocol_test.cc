// The protocols other than the native one, as far as their start-up and reading go; what each
// reports is held against its judge in the end-to-end tables (tests/e2e/protocols.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "checklib/compare.h"
#include "checklib/protocol.h"
#include "checklib/read.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "tests/support/memory_platform.h"

using namespace checklib;

namespace {

// A command line of the given arguments, argument zero first.
struct CommandLine {
  explicit CommandLine(std::vector<std::string> args) : strings(std::move(args)) {
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(strings.size()); }
  char** argv() { return pointers.data(); }

  std::vector<std::string> strings;
  std::vector<char*> pointers;
};

// Runs a check whose start-up and reads `body` does, and ends it as accepted, as a check must
// end; returns its exit status. What `body` keeps must live outside it (see runUntilEnd).
int check(const std::function<void()>& body) {
  return exitStatusOf([&] {
    body();
    finishCheck(Ok, ShortText{});
  });
}

// The three check files of a kattis call: the output on standard input, a feedback folder.
void kattisFiles(const std::string& output, const std::string& answer) {
  resetProcess();
  memory.files["in"].bytes = "";
  memory.files["ans"].bytes = answer;
  memory.files[StandardInputName].bytes = output;
  memory.files["feedback"].directory = true;
}

// A refused call names the program as it was called, by its file name on either system.
TEST(Usage, NamesTheProgramByItsFileName) {
  struct Case {
    const char* argumentZero;
    std::string usage;
  } cases[] = {
      {"/usr/lib/checker/testlib/checker-tokens", "Usage: checker-tokens ARGS"},
      {"C:\\judge\\chk.exe", "Usage: chk.exe ARGS"},
      {"./a/b\\c", "Usage: c ARGS"},
      {"chk", "Usage: chk ARGS"},
      {"", "Usage: checker ARGS"},
      {nullptr, "Usage: checker ARGS"},
  };
  for (const Case& c : cases) {
    ShortText usage = detail::usageOf(c.argumentZero, " ARGS");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(usage.bytes), usage.length), c.usage);
  }
}

TEST(Kattis, ExtraArgumentsAreTheValidatorFlags) {
  kattisFiles("1", "1");
  CommandLine call({"validator", "in", "ans", "feedback", "float_tolerance", "1e-6", ""});
  int status = check([&] {
    detail::startKattis(call.argc(), call.argv());
    EXPECT_EQ(extraArgumentCount(), 3);
    EXPECT_STREQ(extraArgument(0), "float_tolerance");
    EXPECT_STREQ(extraArgument(1), "1e-6");
    EXPECT_STREQ(extraArgument(2), "");
    EXPECT_EQ(extraArgument(3), nullptr);
    EXPECT_EQ(extraArgument(-1), nullptr);
    // The output is read from standard input, the answer from its file.
    EXPECT_EQ(readLongToken(outputStream, TokenReading::Bytes).text.length, 1u);
    EXPECT_EQ(answerStream.current, '1');
  });
  EXPECT_EQ(status, 42);
}

TEST(Kattis, NoFlagsAndOtherProtocolsHaveNone) {
  kattisFiles("", "");
  CommandLine kattis({"validator", "in", "ans", "feedback"});
  check([&] {
    detail::startKattis(kattis.argc(), kattis.argv());
    EXPECT_EQ(extraArgumentCount(), 0);
    EXPECT_EQ(extraArgument(0), nullptr);
  });

  // A testlib start-up after one with flags, in the same process, forgets them.
  kattisFiles("", "");
  CommandLine flags({"validator", "in", "ans", "feedback", "x"});
  check([&] { detail::startKattis(flags.argc(), flags.argv()); });
  memory.files["out"].bytes = "";
  CommandLine testlib({"checker", "in", "out", "ans"});
  int status = check([&] {
    detail::startTestlib(testlib.argc(), testlib.argv());
    EXPECT_EQ(extraArgumentCount(), 0);
  });
  EXPECT_EQ(status, 0);
}

TEST(Cms, TheKindOfTestIsTheExtraArgument) {
  kattisFiles("", "");
  memory.files["out"].bytes = "";
  CommandLine batch({"checker", "in", "ans", "out", "outputonly"});
  int status = check([&] {
    detail::startCms(batch.argc(), batch.argv());
    EXPECT_EQ(extraArgumentCount(), 1);
    EXPECT_STREQ(extraArgument(0), "outputonly");
  });
  EXPECT_EQ(status, 0);
  CommandLine plain({"checker", "in", "ans", "out"});
  check([&] {
    detail::startCms(plain.argc(), plain.argv());
    EXPECT_EQ(extraArgumentCount(), 0);
  });
}

// Outside the native protocol a byte 26 is data wherever it stands, a block's first and last
// byte and the file's last byte among them: every read hands out one byte, so that each byte is
// a block of its own.
TEST(ByteTwentySix, IsDataOutsideTheNativeProtocol) {
  const std::string files[] = {"\x1a", "a\x1a", "\x1a" "a", "a\x1a\x1a" "b\x1a", "\x1a \x1a"};
  for (const std::string& bytes : files) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    for (size_t chunk : {size_t{1}, SIZE_MAX}) {
      kattisFiles(bytes, "");
      memory.readChunk = chunk;
      CommandLine call({"validator", "in", "ans", "feedback"});
      std::string read;
      check([&] {
        detail::startKattis(call.argc(), call.argv());
        while (!atEnd(outputStream)) read += static_cast<char>(nextChar(outputStream));
        EXPECT_TRUE(atEndAfterBlanks(outputStream));
        EXPECT_TRUE(atEnd(answerStream));
      });
      EXPECT_EQ(read, bytes);
    }
  }
}

TEST(ByteTwentySix, EndsTokensAndLinesOnlyInTheNativeProtocol) {
  kattisFiles("ab\x1a" "c d\x1a\n", "");
  CommandLine call({"validator", "in", "ans", "feedback"});
  ShortText line{};
  check([&] {
    detail::startKattis(call.argc(), call.argv());
    EXPECT_EQ(readLongToken(outputStream, TokenReading::Bytes).text.length, 4u);
    line = readLine(outputStream);
  });
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.bytes), line.length), " d\x1a");

  // The same bytes in the native protocol end at the first 26.
  resetProcess();
  memory.files["out"].bytes = "ab\x1a" "c d\x1a\n";
  CheckStream native{};
  detail::openStream(native, "out", Output);
  EXPECT_EQ(readLongToken(native, TokenReading::Bytes).text.length, 2u);
  EXPECT_TRUE(atEnd(native));
  detail::closeStream(native);
  resetProcess();
}

// A process that runs checks in both protocols, one after another as the tests do, reads a
// byte 26 in each as a fresh process of that protocol would, whichever ran before: every reader
// of tokens, space tokens and lines, on a file of its own opened after the protocol's start-up.
TEST(ByteTwentySix, EachProtocolReadsItAsAFreshProcessWhateverRanBefore) {
  using Reader = std::function<std::string(CheckStream&)>;
  auto head = [](const TextHead& text) {
    return std::string(reinterpret_cast<const char*>(text.head),
                       std::min<size_t>(text.length, sizeof text.head));
  };
  auto bytes = [](const ShortText& text) {
    return std::string(reinterpret_cast<const char*>(text.bytes), text.length);
  };
  const std::pair<const char*, Reader> readers[] = {
      {"readLongSpaceToken",
       [&](CheckStream& s) { return head(readLongSpaceToken(s, TokenReading::Bytes).text); }},
      {"readLongToken",
       [&](CheckStream& s) { return head(readLongToken(s, TokenReading::Bytes).text); }},
      {"readToken", [&](CheckStream& s) { return bytes(readToken(s, BlankSet, BlankSet)); }},
      {"readLine", [&](CheckStream& s) { return bytes(readLine(s)); }},
      {"readWord",
       [](CheckStream& s) {
         char buffer[16];
         return std::string(buffer, readWord(s, buffer, sizeof buffer, "w"));
       }},
      {"readLongLine",
       [](CheckStream& s) {
         char buffer[16];
         return std::string(buffer, readLongLine(s, buffer, sizeof buffer, "l"));
       }},
  };
  // What each reader takes, and whether the stream is at its end behind it; the file comes
  // whole in one block, where the readers look at the bytes behind the look-ahead, or a byte
  // at a time.
  auto readAll = [&](bool utf8, size_t chunk) {
    resetProcess();
    memory.readChunk = chunk;
    memory.files["in"].bytes = "";
    memory.files["out"].bytes = "";
    memory.files["ans"].bytes = "";
    memory.files[StandardInputName].bytes = "";
    memory.files["feedback"].directory = true;
    memory.files["data"].bytes = "a\x1a" "b";
    CommandLine native({"checker", "in", "out", "ans"});
    CommandLine kattis({"checker", "in", "ans", "feedback"});
    std::vector<std::string> read;
    EXPECT_EQ(check([&] {
                if (utf8) {
                  detail::startKattis(kattis.argc(), kattis.argv());
                } else {
                  detail::startNative(native.argc(), native.argv());
                }
                detail::closeStream(inputStream);  // its file is the readers'
                for (const auto& reader : readers) {
                  CheckStream stream{};
                  detail::openStream(stream, "data", Output);
                  std::string taken = reader.second(stream);
                  read.push_back(std::string(reader.first) + " " + taken +
                                 (atEnd(stream) ? " end" : " more"));
                  detail::closeStream(stream);
                }
              }),
              utf8 ? detail::KattisAccepted : 0);
    return read;
  };
  auto expected = [&](bool utf8) {
    std::vector<std::string> read;
    for (const auto& reader : readers) {
      read.push_back(std::string(reader.first) + (utf8 ? " a\x1a" "b end" : " a end"));
    }
    return read;
  };
  const std::vector<bool> orders[] = {{false, true, false}, {true, false, true}};
  for (size_t chunk : {SIZE_MAX, size_t{1}}) {
    for (const std::vector<bool>& order : orders) {
      for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "check " << i << (order[i] ? ", UTF-8" : ", native")
                                        << (order[0] ? ", UTF-8 first" : ", native first")
                                        << ", reads of " << chunk);
        EXPECT_EQ(readAll(order[i], chunk), expected(order[i]));
      }
    }
  }
  resetProcess();
}

// What the comparison engine makes of an output and an answer, a line for each pair of tokens
// that differ (or each pair of lines): where it stands in the count, each token's head as read
// and what the output's token reads as; then whether only blanks are left in the output.
std::string trace(const std::string& output, const std::string& answer, TokenReading reading,
                  bool lines, size_t chunk) {
  resetProcess();
  memory.readChunk = chunk;
  memory.files["out"].bytes = output;
  memory.files["ans"].bytes = answer;
  detail::useUtf8Protocol();
  CheckStream o{}, a{};
  detail::openStream(o, "out", Output);
  detail::openStream(a, "ans", Answer);
  std::string steps;
  uint64_t tokens = 0;
  auto head = [](const TextHead& text) {
    return std::to_string(text.length) + ":" +
           std::string(reinterpret_cast<const char*>(text.head),
                       std::min<size_t>(text.length, sizeof text.head));
  };
  for (int step = 0; step < 1000; ++step) {
    if (lines) {
      LinePair pair = compareLines(o, a);
      steps += std::to_string(static_cast<int>(pair.match)) + " " + head(pair.output) + " " +
               head(pair.answer) + "\n";
      if (pair.match == LineMatch::AnswerEnded || pair.match == LineMatch::OutputEnded) break;
      continue;
    }
    // The fast paths may stop before a pair that is alike, so only pairs that differ, and where
    // they stand in the count, are steps of their own.
    tokens += skipEqualTokens(o, a, reading);
    if (reading == TokenReading::Reals) {
      tokens += skipCloseNumbers(o, a, Tolerance{1e-6, -INFINITY});
    }
    TokenPair pair = compareTokens(o, a, reading);
    if (!pair.same || pair.answer.text.length == 0) {
      steps += std::to_string(tokens) + " " + head(pair.output.text) + " " +
               head(pair.answer.text) + " " + std::to_string(pair.output.isInteger) +
               std::to_string(pair.output.isNumber) + "\n";
    }
    ++tokens;
    if (pair.answer.text.length == 0) break;
  }
  steps += atEndAfterBlanks(o) ? "end" : "more";
  detail::closeStream(o);
  detail::closeStream(a);
  resetProcess();
  return steps;
}

// Outside the native protocol a byte 26 is read as any other byte that is no blank, by every
// reader and every fast path: the engine's steps on files holding 26s are its steps on the same
// files with each 26 an ESC (27), once the 26s of what it read are made ESCs too.
TEST(ByteTwentySix, ReadsAsAnyOtherByteThroughTheEngine) {
  std::mt19937 random(26);
  const std::string pieces[] = {"1", "12", "-3", "0.5", "1e5", "ab", " ", "  ", "\n", "\r\n",
                                "\t", "\x1a", "\x1a\x1a", "7\x1a", "\x1a" "8"};
  auto made = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    return text;
  };
  auto escaped = [](std::string text) {
    for (char& c : text) c = c == '\x1a' ? '\x1b' : c;
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    std::string answer = made(1 + random() % 200);
    // The output mostly the answer, so that the fast paths take long runs, with a change.
    std::string output = answer;
    if (random() % 4 != 0) output.insert(random() % (output.size() + 1), made(1 + random() % 3));
    size_t chunk = random() % 3 == 0 ? 1 + random() % 70 : SIZE_MAX;
    for (int kind = 0; kind < 4; ++kind) {
      auto reading = kind == 1 ? TokenReading::Integers : kind == 2 ? TokenReading::Reals
                                                                   : TokenReading::Bytes;
      bool lines = kind == 3;
      std::string got = trace(output, answer, reading, lines, chunk);
      std::string expected = trace(escaped(output), escaped(answer), reading, lines, chunk);
      ASSERT_EQ(escaped(got), expected) << testing::PrintToString(output) << " against "
                                        << testing::PrintToString(answer) << ", kind " << kind;
    }
  }
}

// Only the native protocol asks a check file to open for writing as well.
TEST(ReadOnlyFiles, AreReadOutsideTheNativeProtocol) {
  resetProcess();
  for (const char* name : {"in", "out", "ans"}) {
    memory.files[name].bytes = "1";
    memory.files[name].opens = platform::OpenResult::NotWritable;
  }
  CommandLine call({"checker", "in", "out", "ans"});
  int status = check([&] {
    detail::startTestlib(call.argc(), call.argv());
    EXPECT_TRUE(inputStream.isOpen && outputStream.isOpen && answerStream.isOpen);
    readLine(outputStream);
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
