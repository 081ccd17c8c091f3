// The quick reads of checklib/read_block.h against the reads byte by byte, on random tokens:
// the same file read whole, where most tokens stand in a block with room behind them, and in
// pieces too short for any quick read, must give the same values, the same place after them and
// the same ending, message and verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "checklib/read.h"
#include "checklib/read_arrays.h"
#include "checklib/read_block.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "tests/support/memory_platform.h"

using namespace checklib;

namespace {

// How the stream is read: as a checker reads it, or strict, as a validator does.
enum class Mode { Loose, Strict };

// What the reads found, kept outside the body: a check ends by a jump out of it.
uint64_t digest;
constexpr size_t Longest = 3000;  // the longest array read at once
long long integers[Longest];
double reals[Longest];
std::vector<size_t> lineTokens;  // strict: the tokens of each line, as the file was made

void mix(uint64_t value) { digest = (digest ^ value) * 0x100000001B3u; }

uint64_t bitsOf(double value) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A run of 5 to 300 blanks, line breaks among them, as long blank runs are counted in bulk.
std::string blankRun(std::mt19937_64& random) {
  static const char Blanks[] = {' ', ' ', ' ', '\n', '\t', '\r'};
  std::string run(5 + random() % 296, ' ');
  for (char& byte : run) byte = Blanks[random() % sizeof Blanks];
  return run;
}

// A decimal as checkers' answers and outputs print them: an optional '-', up to 9 digits, a
// point and up to 13 digits, now and then without a digit on one side, with a second point, a
// '-' inside or an exponent.
std::string randomDecimal(std::mt19937_64& random) {
  std::string token = random() % 3 == 0 ? "-" : "";
  size_t whole = random() % 10, fraction = random() % 14;
  if (whole == 0 && fraction == 0 && random() % 50 != 0) fraction = 1;
  for (size_t d = whole; d > 0; --d) token += static_cast<char>('0' + random() % 10);
  token += '.';
  for (size_t d = fraction; d > 0; --d) token += static_cast<char>('0' + random() % 10);
  unsigned odd = random() % 20000;
  if (odd < 3) token += ".5";
  if (odd >= 3 && odd < 6) token.insert(token.size() / 2, "-");
  if (odd >= 6 && odd < 200) token += "e-7";
  return token;
}

// Random tokens, mostly integers that every read takes (or, for `decimals`, mostly decimals),
// now and then one at the edges of the quick reads: leading zeros, 14 to 20 digits, points and
// exponents, forms that are no number; between them blanks of every kind, runs of them, CR LF
// and, rarely, a byte 26.
std::string randomFile(std::mt19937_64& random, Mode mode, size_t tokens, bool decimals) {
  static const char* const Odd[] = {"-",  "+5", "-0",    "00", "1x",  "x",  "1e400",
                                    "1.", ".5", "-.5e1", "1e", "0.5", "5-", "9223372036854775808",
                                    "1,5"};
  std::string file;
  lineTokens.assign(1, 0);
  for (size_t i = 0; i < tokens; ++i) {
    unsigned kind = random() % 10000;
    ++lineTokens.back();
    if (kind < 3) {
      file += Odd[random() % (sizeof Odd / sizeof Odd[0])];
    } else if (decimals && kind < 9000) {
      file += randomDecimal(random);
    } else {
      if (random() % 2) file += '-';
      if (kind >= 20 && kind < (mode == Mode::Strict ? 25 : 300)) file += "0";
      size_t digits = kind < 20 ? 14 + random() % 7 : 1 + random() % 10;
      file += static_cast<char>('1' + random() % 9);
      for (size_t d = 1; d < digits; ++d) file += static_cast<char>('0' + random() % 10);
      if (kind < 6) file += "." + std::to_string(random() % 100000);
      if (kind >= 6 && kind < 9) file += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
    }
    unsigned blank = random() % 20000;
    if (mode == Mode::Strict) {
      bool lineEnds = (blank >= 17000 && blank < 19993) || lineTokens.back() == 40;
      file += lineEnds ? "\n" : blank < 19993 ? " " : "\t";  // the last one, too: read to the end
      if (lineEnds) lineTokens.push_back(0);
    } else {
      file += blank < 16000   ? " "
              : blank < 18400 ? "\n"
              : blank < 19000 ? "\r\n"
              : blank < 19400 ? "\t"
              : blank < 19800 ? "  \n \n"
              : blank < 19999 ? blankRun(random)
                              : "\x1a";
    }
  }
  return file;
}

// Ends the check with what the reads read and where the stream stands.
[[noreturn]] void finishWithPlace(const CheckStream& stream) {
  finishCheckf(Ok, "%llx line %llu column %llu token %llu", static_cast<unsigned long long>(digest),
               static_cast<unsigned long long>(stream.line),
               static_cast<unsigned long long>(stream.column),
               static_cast<unsigned long long>(stream.tokens));
}

// Reads the stream by reads `seed` picks until one ends the check, then ends it with what they
// read and where the stream stands.
void readAll(CheckStream& stream, Mode mode, uint64_t seed, bool decimals) {
  std::mt19937_64 random(seed);
  digest = 0;
  if (mode == Mode::Strict) {
    // Each line as a validator reads it: its tokens as one array or one by one, then its break.
    setStrict(stream);
    for (size_t count : lineTokens) {
      bool asIntegers = random() % 4 != 0 && !decimals;
      if (random() % 2 != 0 && count > 0) {
        if (asIntegers) {
          readInts(stream, integers, count, INT64_MIN, INT64_MAX, "a");
          for (size_t i = 0; i < count; ++i) mix(static_cast<uint64_t>(integers[i]));
        } else {
          readReals(stream, reals, count, -HUGE_VAL, HUGE_VAL, "p");
          for (size_t i = 0; i < count; ++i) mix(bitsOf(reals[i]));
        }
      } else {
        for (size_t i = 0; i < count; ++i) {
          if (i > 0) readSpace(stream);
          mix(asIntegers ? static_cast<uint64_t>(readInt(stream, INT64_MIN, INT64_MAX, "n"))
                         : bitsOf(readReal(stream, -1e300, 1e300, "x")));
        }
      }
      if (stream.current != EndMarker) readEoln(stream);
    }
    readEof(stream);
  }
  for (int step = 0; mode == Mode::Loose && step < 3000; ++step) {
    unsigned read = decimals ? 4 + random() % 2 : random() % 6;
    size_t count = 1 + random() % 40;
    if (read < 2) {
      mix(static_cast<uint64_t>(readInt(stream, -1000000000000000000, 1000000000000000000, "n")));
    } else if (read < 4) {
      readInts(stream, integers, count, read == 2 ? -1000000000000 : INT64_MIN, INT64_MAX, "a");
      for (size_t i = 0; i < count; ++i) mix(static_cast<uint64_t>(integers[i]));
    } else if (read == 4) {
      mix(bitsOf(readReal(stream, -1e300, 1e300, "x")));
    } else {
      readReals(stream, reals, count, -HUGE_VAL, HUGE_VAL, "p");
      for (size_t i = 0; i < count; ++i) mix(bitsOf(reals[i]));
    }
  }
  finishWithPlace(stream);
}

// A file for the long arrays' reads: numbers of the forms they read many at a time, mostly,
// 1 to 16 digits (decimals: up to 15 with a point, now and then one more), of every length so
// that they cross the windows anywhere; now and then one of another form (an exponent, 17 or
// 18 digits) that they leave to the reads one at a time; between them a blank or a line break,
// now and then CR LF, a tab or a run of blanks.
std::string longArraysFile(std::mt19937_64& random, size_t tokens, bool decimals) {
  std::string file;
  for (size_t i = 0; i < tokens; ++i) {
    if (random() % 4 == 0) file += '-';
    unsigned odd = random() % 2000;
    size_t digits = odd < 2 ? 17 + random() % 2 : 1 + random() % (random() % 4 == 0 ? 16 : 9);
    if (decimals && digits == 16 && random() % 8 != 0) digits = 15;
    size_t whole = decimals ? random() % (digits + 1) : digits;
    for (size_t d = 0; d < digits; ++d) {
      if (d == whole) file += '.';
      file += static_cast<char>('0' + random() % 10);
    }
    if (decimals && odd >= 2 && odd < 4) file += "e-3";
    unsigned blank = random() % 1000;
    file += blank < 850 ? " " : blank < 970 ? "\n" : blank < 985 ? "\r\n" : blank < 995 ? "\t" : "  \n\t ";
  }
  return file;
}

// Reads arrays of up to Longest elements of the stream, mostly within ranges that take every
// element, now and then within one that a rare element is beyond, until one ends the check or
// `seed` picks where to end it, as readAll ends it.
void readLongArrays(CheckStream& stream, uint64_t seed, bool decimals) {
  std::mt19937_64 random(seed);
  digest = 0;
  while (random() % 16 != 0) {
    size_t count = 1 + random() % Longest;
    bool narrow = random() % 8 == 0;
    if (decimals) {
      double most = narrow ? 1e12 : HUGE_VAL;
      readReals(stream, reals, count, -most, most, "p");
      for (size_t i = 0; i < count; ++i) mix(bitsOf(reals[i]));
    } else {
      long long most = narrow ? 999999999999999 : INT64_MAX;
      readInts(stream, integers, count, -most, most, "a");
      for (size_t i = 0; i < count; ++i) mix(static_cast<uint64_t>(integers[i]));
    }
  }
  finishWithPlace(stream);
}

// The check's end, and the values read up to it, which a check that a read ends does not show.
struct Outcome {
  int status;
  std::string console;
  uint64_t digest;
};

// Checks with `file` as the stream of `role`, handed out `chunk` bytes at a time.
Outcome run(StreamRole role, Mode mode, const std::string& file, uint64_t seed, size_t chunk,
            bool decimals, bool longArrays = false) {
  resetProcess();
  memory.readChunk = chunk;
  memory.files["in.txt"].bytes = role == Input ? file : "";
  memory.files["out.txt"].bytes = role == Output ? file : "";
  memory.files["ans.txt"].bytes = role == Answer ? file : "";
  static char program[] = "checker", in[] = "in.txt", out[] = "out.txt", ans[] = "ans.txt";
  static char* argv[] = {program, in, out, ans, nullptr};
  CheckStream* streams[] = {&inputStream, &outputStream, &answerStream};
  int status = exitStatusOf([&] {
    startCheck(4, argv);
    if (longArrays) {
      readLongArrays(*streams[role], seed, decimals);
    } else {
      readAll(*streams[role], mode, seed, decimals);
    }
  });
  // With the elements that the read that ended the check read before it stopped.
  if (longArrays) {
    for (size_t i = 0; i < Longest; ++i) mix(static_cast<uint64_t>(integers[i]) ^ bitsOf(reals[i]));
  }
  return {status, consoleBytes(), digest};
}

TEST(QuickReads, AsTheReadsByteByByte) {
  std::mt19937_64 random(20240531);
  // Pieces of one byte leave no read room for a quick one, nor a run of blanks to count in
  // bulk; whole, and in pieces of 4093 bytes, most tokens are quick, some at a block's end are
  // not.
  constexpr size_t Plain = 1;
  for (int trial = 0; trial < 300; ++trial) {
    Mode mode = trial % 3 == 0 ? Mode::Strict : Mode::Loose;
    StreamRole role = static_cast<StreamRole>(trial % 3);
    size_t tokens = trial % 10 == 0 ? 30000 : 50 + random() % 2000;
    // Every other loose file mostly decimals, read as reals (strict ones are read byte by byte).
    bool decimals = mode == Mode::Loose && trial % 2 != 0;
    std::string file = randomFile(random, mode, tokens, decimals);
    uint64_t seed = random();
    Outcome plain = run(role, mode, file, seed, Plain, decimals);
    for (size_t chunk : {SIZE_MAX, size_t{4093}}) {
      Outcome quick = run(role, mode, file, seed, chunk, decimals);
      ASSERT_EQ(quick.status, plain.status) << trial << " " << chunk;
      ASSERT_EQ(quick.console, plain.console) << trial << " " << chunk;
      ASSERT_EQ(quick.digest, plain.digest) << trial << " " << chunk;
    }
  }
}

// Long arrays, which the walks read many windows at a time, with AVX2 where the machine has it
// and with SSE2: every way the same values, the same place after them and the same ending as
// byte by byte, where a read stops within a walk's batch too.
TEST(QuickReads, LongArraysAsTheReadsByteByByte) {
  std::mt19937_64 random(20261231);
  int hasAvx2 = detail::avx2Usable() ? 1 : 0;
  // Said, not skipped: without AVX2 the two other ways are still held to the reads byte by byte.
  if (hasAvx2 == 0) std::printf("no AVX2 on this machine: its walk is not tried here\n");
  for (int trial = 0; trial < 40; ++trial) {
    StreamRole role = static_cast<StreamRole>(trial % 3);
    bool decimals = trial % 2 != 0;
    std::string file = longArraysFile(random, 20000 + random() % 40000, decimals);
    uint64_t seed = random();
    Outcome outcomes[3];
    for (int way = 0; way <= 1 + hasAvx2; ++way) {
      std::fill(std::begin(integers), std::end(integers), 0);
      std::fill(std::begin(reals), std::end(reals), 0);
      // Byte by byte; then whole, with SSE2; then whole, with AVX2.
      detail::avx2Answer = way == 1 ? 0 : hasAvx2;
      outcomes[way] = run(role, Mode::Loose, file, seed, way == 0 ? 1 : SIZE_MAX, decimals, true);
      detail::avx2Answer = hasAvx2;
      ASSERT_EQ(outcomes[way].status, outcomes[0].status) << trial << " " << way;
      ASSERT_EQ(outcomes[way].console, outcomes[0].console) << trial << " " << way;
      ASSERT_EQ(outcomes[way].digest, outcomes[0].digest) << trial << " " << way;
    }
  }
}

// The readings from a window's masks on their own, each token at every place in its window:
// where they read a token, its value must be the C library's (glibc's conversion rounds
// correctly), and the common forms they are there for they must read.
class WindowReads : public ::testing::Test {
 protected:
  // The token at `offset` of a 64-byte window, a blank before and after it, and room behind.
  void place(const std::string& token, size_t offset) {
    block = std::string(offset, ' ') + token + " " + std::string(64 + fastreal::Reach, ' ');
    masks = detail::tokenMasks64(bytes(), false);
  }
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(block.data()); }

  std::string block;
  detail::TokenMasks masks{};
};

TEST_F(WindowReads, RealsAsTheCLibrary) {
  std::mt19937_64 random(53);
  for (int i = 0; i < 200000; ++i) {
    // Mostly what checkers print, %.9f and %.12g and shorter, with up to 16 digits.
    std::string token = random() % 3 == 0 ? "-" : "";
    size_t whole = random() % 17, fraction = random() % (17 - whole);
    for (size_t d = 0; d < whole; ++d) token += static_cast<char>('0' + random() % 10);
    if (random() % 8 != 0 || whole == 0) token += '.';
    for (size_t d = 0; d < fraction; ++d) token += static_cast<char>('0' + random() % 10);
    size_t offset = random() % 40, length = 0;
    place(token, offset);
    double value = -1;
    bool read = detail::realInWindow(bytes() + offset, static_cast<unsigned>(token.size()), masks,
                                     static_cast<unsigned>(offset), -HUGE_VAL, HUGE_VAL, length,
                                     value);
    size_t digits = whole + fraction, body = token.size() - (token[0] == '-' ? 1 : 0);
    // The forms of at most 16 bytes with a digit are read; no others.
    ASSERT_EQ(read, digits > 0 && body <= 16) << token;
    if (!read) continue;
    ASSERT_EQ(length, token.size()) << token;
    ASSERT_EQ(bitsOf(value), bitsOf(std::strtod(token.c_str(), nullptr))) << token;
  }
}

TEST_F(WindowReads, RefuseWhatTheyAreNotFor) {
  // Read by the reads as they stand, or refused by them: never read from the masks.
  for (const char* token : {"1.2.3", ".", "-.", "-", "0.00001234567890123", "12345678901234567"}) {
    place(token, 5);
    size_t length = 0;
    double value = 0;
    EXPECT_FALSE(detail::realInWindow(bytes() + 5, static_cast<unsigned>(strlen(token)), masks, 5,
                                      -HUGE_VAL, HUGE_VAL, length, value))
        << token;
  }
  // Out of range, an empty magnitude and too many digits for the masks: left to quickInteger.
  for (const char* token : {"-", "11", "12345678901234567"}) {
    place(token, 9);
    size_t length = 0;
    long long value = 0;
    EXPECT_FALSE(detail::integerInWindow(bytes() + 9, static_cast<unsigned>(strlen(token)), masks,
                                         9, -10, 10, length, value))
        << token;
  }
}

TEST_F(WindowReads, IntegersAsTheCLibrary) {
  std::mt19937_64 random(59);
  for (int i = 0; i < 200000; ++i) {
    std::string token = random() % 2 == 0 ? "-" : "";
    size_t digits = 1 + random() % 16;
    for (size_t d = 0; d < digits; ++d) token += static_cast<char>('0' + random() % 10);
    size_t offset = random() % 45, length = 0;
    place(token, offset);
    long long value = 0;
    ASSERT_TRUE(detail::integerInWindow(bytes() + offset, static_cast<unsigned>(token.size()),
                                        masks, static_cast<unsigned>(offset), INT64_MIN, INT64_MAX,
                                        length, value))
        << token;
    ASSERT_EQ(length, token.size()) << token;
    ASSERT_EQ(value, std::strtoll(token.c_str(), nullptr, 10)) << token;
  }
}

}  // namespace
