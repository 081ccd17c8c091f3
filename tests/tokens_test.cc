// Tokens and lines of any length, numbers, and the comparisons of two streams: at the edges of
// the read blocks, where a token or line is taken in pieces, and with reads that hand out only
// a few bytes at a time, as a pipe may.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "checklib/compare.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "checklib/text.h"
#include "tests/support/memory_platform.h"
#include "tests/support/pair_fixture.h"
#include "tests/support/texts.h"

using namespace checklib;
using namespace checklib::detail;

namespace {

// Where the fetches of a file end: after the first, one page long, and after the next.
constexpr size_t FirstEdge = FirstFetchSize;
constexpr size_t SecondEdge = FirstFetchSize + BlockSize;

// Read sizes: whole blocks, and pieces that cut every token and line.
const size_t Limits[] = {0, 1, 2, 7, 64};

std::string repeat(const std::string& piece, size_t count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

TEST(Quoted, ShowsUpTo60BytesWhole) {
  struct Case {
    std::string text, quote;
  } cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {std::string("a\0b", 3), std::string("'a\0b'", 5)},
      {std::string(60, 'q'), "'" + std::string(60, 'q') + "'"},
      {std::string(61, 'q'), "'" + std::string(57, 'q') + "...'"},
      {std::string(100000, 'q'), "'" + std::string(57, 'q') + "...'"},
  };
  for (const Case& c : cases) {
    TextHead text{};
    text.length = c.text.size();
    std::memcpy(text.head, c.text.data(), std::min(c.text.size(), sizeof text.head));
    EXPECT_EQ(str(quoted(text)), c.quote) << c.text.size();
  }
}

// Outside the native protocol a message is one line of UTF-8, so what such a line cannot show
// is escaped in the quote, and the quote's 60 bytes are what it shows: never cut inside a
// character or an escape.
TEST(Quoted, EscapesWhatAUtf8LineCannotShow) {
  struct Case {
    std::string text, native, utf8;
  } cases[] = {
      {"a\tb", "'a\tb'", "'a\\tb'"},
      {"3\x1a", "'3\x1a'", "'3\\x1A'"},
      {std::string("\0\r\n\x7f", 4), std::string("'\0\r\n\x7f'", 6), "'\\x00\\r\\n\\x7F'"},
      {"a\xc2\x85\xe2\x80\xa8z", "'a\xc2\x85\xe2\x80\xa8z'", "'a\\u0085\\u2028z'"},
      {"я\\t\xff", "'я\\t\xff'", "'я\\t\xff'"},  // a backslash as it is; a stray byte for the line
      {std::string(20, '\t'), "'" + std::string(20, '\t') + "'", "'" + repeat("\\t", 20) + "'"},
      {std::string(15, '\x01'), "'" + std::string(15, '\x01') + "'", "'" + repeat("\\x01", 15) + "'"},
      {std::string(16, '\x01'), "'" + std::string(16, '\x01') + "'", "'" + repeat("\\x01", 14) + "...'"},
      {std::string(56, 'a') + "\t", "'" + std::string(56, 'a') + "\t'", "'" + std::string(56, 'a') + "\\t'"},
      {std::string(59, 'a') + "\t", "'" + std::string(59, 'a') + "\t'", "'" + std::string(57, 'a') + "...'"},
      {std::string(55, 'a') + "\xd1\x8f\xd1\x8f", "'" + std::string(55, 'a') + "\xd1\x8f\xd1\x8f'",
       "'" + std::string(55, 'a') + "\xd1\x8f\xd1\x8f'"},
      {std::string(56, 'a') + "яяя", "'" + std::string(56, 'a') + "\xd1...'",
       "'" + std::string(56, 'a') + "...'"},
  };
  for (const Case& c : cases) {
    TextHead text{};
    text.length = c.text.size();
    std::memcpy(text.head, c.text.data(), std::min(c.text.size(), sizeof text.head));
    resetProcess();
    EXPECT_EQ(str(quoted(text)), c.native) << testing::PrintToString(c.text);
    useUtf8Protocol();
    EXPECT_EQ(str(quoted(text)), c.utf8) << testing::PrintToString(c.text);
  }
  resetProcess();
}

TEST(Decimal, SignedWithoutPadding) {
  EXPECT_EQ(str(decimal(0)), "0");
  EXPECT_EQ(str(decimal(-7)), "-7");
  EXPECT_EQ(str(decimal(123457)), "123457");
  EXPECT_EQ(str(decimal(INT64_MAX)), "9223372036854775807");
  EXPECT_EQ(str(decimal(INT64_MIN)), "-9223372036854775808");
}

// A token that straddles the first fetch's edge or a whole block's is taken whole, however the
// reads cut it; its head is its first 61 bytes and the byte behind it stays the look-ahead.
TEST_F(PairTest, LongTokenAcrossEdges) {
  for (size_t limit : Limits) {
    for (size_t edge : {FirstEdge, SecondEdge}) {
      for (size_t before : {size_t{1}, size_t{30}, size_t{61}, size_t{62}}) {
        std::string token;
        for (size_t i = 0; i < before + 100; ++i) token += static_cast<char>('a' + i % 26);
        std::string file = std::string(edge - before, ' ') + token + "\x1a" + "z";
        open(file, "", limit);
        Token t = readLongToken(output(), TokenReading::Bytes);
        SCOPED_TRACE(testing::Message() << "limit " << limit << ", edge " << edge << ", before " << before);
        EXPECT_EQ(t.text.length, token.size());
        EXPECT_EQ(head(t.text), token.substr(0, 61));
        EXPECT_TRUE(atEnd(output()));
        EXPECT_EQ(readLongToken(output(), TokenReading::Bytes).text.length, 0u);
      }
    }
  }
}

TEST_F(PairTest, TokenOfTenMillionBytes) {
  std::string token(10000000, 'x');
  open(" " + token + "\n y", "");
  EXPECT_EQ(readLongToken(output(), TokenReading::Bytes).text.length, token.size());
  EXPECT_EQ(output().current, '\n');
  EXPECT_EQ(head(readLongToken(output(), TokenReading::Bytes).text), "y");
}

// The exact decimal of the midpoint between `d` and the next double up, "d.ddde-N", without
// trailing zeros. A long double holds it exactly, and the C library prints it exactly.
std::string exactMidpoint(double d) {
  long double mid = (static_cast<long double>(d) + std::nextafter(d, HUGE_VAL)) / 2;
  std::vector<char> text(1400);
  std::snprintf(text.data(), text.size(), "%.1200Le", mid);
  std::string s = text.data();
  size_t e = s.find('e');
  size_t last = s.find_last_not_of('0', e - 1);  // the point stays, though nothing follows it
  return s.substr(0, last + 1) + s.substr(e);
}

// The value of a decimal is the double nearest to it as written, ties to even, from however many
// digits; the C library's conversion of the whole token is the reference.
TEST_F(PairTest, NumbersRoundAsWritten) {
  std::vector<std::string> numbers = {
      "0", "-0", "1", "-1", "007", "1.5", ".5", "5.", "+3", "1e5", "1E-5", "1e+05", "-2.5e-3",
      "0.1", "0.3", "3.14159265358979323846264338327950288", "123456789012345678901234567890",
      "9007199254740993",            // 2^53 + 1: a tie, to the even 2^53
      "9007199254740995",            // a tie, to the even above
      "9007199254740993.000000001",  // just above the tie
      "1e22", "1e23", "8.98846567431158e307", "1.7976931348623157e308", "1.7976931348623159e308",
      "2.2250738585072011e-308", "2.2250738585072014e-308", "4.9406564584124654e-324",
      "2.4703282292062327e-324",  // half the least subnormal: a tie, to zero
      "2.4703282292062328e-324",  // just above it
      "1e-400", "1e400", "-1e400", "0e999999999999999999999999", "0.00000000000000000000001234",
      "1" + std::string(400, '0'), "0." + std::string(400, '0') + "1e400",
      "1" + std::string(30, '0') + "e-30",
  };
  // Ties between neighbouring doubles written out exactly, and just off them by a digit far
  // behind the 767th: every digit counts.
  for (double d : {5e-324, 1e-310, 2.2250738585072014e-308, 0.1, 1.0, 3.0, 1e23, 1e300}) {
    std::string mid = exactMidpoint(d);
    size_t e = mid.find('e');
    std::string mantissa = mid.substr(0, e), exponent = mid.substr(e);
    numbers.push_back(mid);
    numbers.push_back(mantissa + std::string(900, '0') + "1" + exponent);
    // One unit of the last of 900 more digits below it: a borrow through the zeros.
    std::string below = mantissa + std::string(900, '0');
    size_t at = below.size() - 1;
    for (; below[at] == '0' || below[at] == '.'; --at) {
      if (below[at] == '0') below[at] = '9';
    }
    below[at] = static_cast<char>(below[at] - 1);
    numbers.push_back(below + exponent);
  }
  std::string file;
  for (const std::string& n : numbers) file += n + " ";
  for (size_t limit : Limits) {
    open(file, "", limit);
    for (const std::string& n : numbers) {
      Token t = readLongToken(output(), TokenReading::Reals);
      ASSERT_TRUE(t.isNumber) << n;
      double expected = std::strtod(n.c_str(), nullptr);
      EXPECT_EQ(std::memcmp(&t.value, &expected, sizeof expected), 0)
          << n.substr(0, 80) << ": " << t.value << " against " << expected << ", limit " << limit;
    }
  }
}

TEST_F(PairTest, NumberSyntax) {
  struct Case {
    const char* token;
    bool number;
  } cases[] = {
      {"1", true},      {"-1.", true},    {"+.5", true},  {"1e0", true},   {"1E+9", true},
      {"0.0e-0", true}, {".", false},     {"+", false},   {"-", false},    {"e1", false},
      {"1e", false},    {"1e+", false},   {"1e1.5", false}, {"1.5.", false}, {"--1", false},
      {"+-1", false},   {".e1", false},   {"1.e1", true}, {"nan", false},  {"inf", false},
      {"0x10", false},  {"1,5", false},   {"1_0", false}, {"1e1e1", false}, {"١", false},
  };
  for (const Case& c : cases) {
    open(c.token, "");
    EXPECT_EQ(readLongToken(output(), TokenReading::Reals).isNumber, c.number) << c.token;
  }
}

TEST_F(PairTest, IntegerShape) {
  struct Case {
    const char* token;
    bool integer;
  } cases[] = {
      {"0", true},   {"-0", true},   {"007", true}, {"-12", true}, {"+1", false}, {"-", false},
      {"--1", false}, {"1-", false}, {"1-2", false}, {"1.0", false}, {"x", false}, {"1x", false},
  };
  for (const Case& c : cases) {
    open(c.token, "");
    EXPECT_EQ(readLongToken(output(), TokenReading::Integers).isInteger, c.integer) << c.token;
  }
}

// Two tokens compare byte for byte wherever the reads cut them, and each is taken whole.
TEST_F(PairTest, CompareTokensInPieces) {
  struct Case {
    std::string output, answer;
    bool same;
  } cases[] = {
      {"abc", "abc", true},
      {"abc", "abd", false},
      {"ab", "abc", false},
      {"abc", "ab", false},
      {std::string(5000, 'x'), std::string(5000, 'x'), true},
      {std::string(5000, 'x') + "a", std::string(5000, 'x') + "b", false},
      {std::string("a\0", 2), "a", false},
  };
  for (size_t limit : Limits) {
    for (const Case& c : cases) {
      // Tokens at other offsets in the two files, so that their pieces do not line up.
      open("\n" + c.output + " next", "   \t" + c.answer + "\r\nnext", limit);
      TokenPair pair = compareTokens(output(), answer(), TokenReading::Bytes);
      SCOPED_TRACE(testing::Message() << c.output.substr(0, 8) << " / " << c.answer.substr(0, 8)
                                      << ", limit " << limit);
      EXPECT_EQ(pair.same, c.same);
      EXPECT_EQ(pair.output.text.length, c.output.size());
      EXPECT_EQ(pair.answer.text.length, c.answer.size());
      EXPECT_EQ(head(pair.output.text), c.output.substr(0, 61));
      pair = compareTokens(output(), answer(), TokenReading::Bytes);
      EXPECT_TRUE(pair.same);
      EXPECT_EQ(head(pair.output.text), "next");
    }
  }
}

TEST_F(PairTest, IntegersCompareByValue) {
  std::string digits(3000, '7');
  struct Case {
    std::string output, answer;
    bool same;
  } cases[] = {
      {"7", "7", true},         {"007", "7", true},        {"7", "0007", true},
      {"-0", "0", true},        {"0", "-000", true},       {"-007", "-7", true},
      {"00", "0", true},        {"-5", "5", false},        {"5", "-5", false},
      {"70", "7", false},       {"7", "70", false},        {"0", "1", false},
      {"1", "0", false},        {"-0", "-1", false},       {"x", "x", false},
      {"07x", "7", false},      {"7", "7-", false},        {"-", "-", false},
      {"0" + digits, digits, true}, {"-" + digits, digits, false},
      {std::string(5000, '0'), "-0", true}, {digits + "8", digits + "9", false},
  };
  for (size_t limit : Limits) {
    for (const Case& c : cases) {
      open(" " + c.output + " 1", c.answer + "\n1", limit);
      TokenPair pair = compareTokens(output(), answer(), TokenReading::Integers);
      SCOPED_TRACE(testing::Message() << c.output.substr(0, 8) << " / " << c.answer.substr(0, 8)
                                      << ", limit " << limit);
      EXPECT_EQ(pair.same, c.same);
      EXPECT_EQ(pair.output.text.length, c.output.size());
      EXPECT_EQ(pair.answer.text.length, c.answer.size());
      EXPECT_TRUE(compareTokens(output(), answer(), TokenReading::Integers).same);
    }
  }
}

// An answer with no token left takes nothing of the output, so that finishing the check finds it.
TEST_F(PairTest, AnswerWithoutTokenLeavesTheOutput) {
  open("  xyz", " \r\n");
  TokenPair pair = compareTokens(output(), answer(), TokenReading::Bytes);
  EXPECT_EQ(pair.answer.text.length, 0u);
  EXPECT_EQ(pair.output.text.length, 0u);
  EXPECT_EQ(output().current, 'x');

  open(" ", "abc");
  pair = compareTokens(output(), answer(), TokenReading::Bytes);
  EXPECT_EQ(pair.output.text.length, 0u);
  EXPECT_EQ(head(pair.answer.text), "abc");
  EXPECT_FALSE(pair.same);
}

// `count` tokens of 1 to 9 bytes, blanks of every kind between them, of `blanks` (four).
std::string tokens(size_t count, bool integers, const char* blanks = " \t\r\n") {
  std::string text;
  unsigned seed = 7;
  for (size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    size_t length = 1 + (seed >> 16) % 9;
    for (size_t k = 0; k < length; ++k) {
      char c = integers ? static_cast<char>('0' + (seed >> (k % 8)) % 10) : static_cast<char>('a' + k);
      if (integers && k == 0 && (seed & 4)) c = '-';
      if (integers && k == 0 && length == 1) c = '5';
      text += c;
    }
    text += blanks[(seed >> 20) % 4];
  }
  return text;
}

size_t tokensIn(const std::string& text, CharSet blanks = BlankSet) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!blanks.has(static_cast<unsigned char>(text[i])) &&
        (i == 0 || blanks.has(static_cast<unsigned char>(text[i - 1])))) {
      ++count;
    }
  }
  return count;
}

// Identical stretches are taken many tokens at a time; the count is exact, and the token that
// differs is never taken, wherever the difference stands against the scan's windows and the
// fetches' edges.
TEST_F(PairTest, SkipEqualTokensStopsBeforeTheFirstDifference) {
  for (bool integers : {false, true}) {
    std::string text = tokens(200000, integers);
    ASSERT_GT(text.size(), SecondEdge + 100);
    for (size_t edge : {size_t{100}, FirstEdge, size_t{FirstEdge + 640}, SecondEdge}) {
      for (int offset : {-65, -64, -63, -2, -1, 0, 1, 63, 64}) {
        size_t at = edge + offset;
        while (BlankSet.has(static_cast<unsigned char>(text[at]))) ++at;  // a token's byte
        std::string changed = text;
        changed[at] = text[at] == '7' ? '8' : '7';
        TokenReading reading = integers ? TokenReading::Integers : TokenReading::Bytes;
        SCOPED_TRACE(testing::Message() << "difference at " << at << (integers ? ", integers" : ""));
        size_t start = at;
        while (start > 0 && !BlankSet.has(static_cast<unsigned char>(text[start - 1]))) --start;
        uint64_t before = tokensIn(text.substr(0, start));

        open(changed, text);
        uint64_t n = 0;
        TokenPair pair{};
        for (;;) {
          n += skipEqualTokens(output(), answer(), reading);
          pair = compareTokens(output(), answer(), reading);
          ++n;
          if (!pair.same || pair.answer.text.length == 0) break;
        }
        EXPECT_FALSE(pair.same);
        EXPECT_EQ(n, before + 1);
        size_t end = start;
        while (!BlankSet.has(static_cast<unsigned char>(text[end]))) ++end;
        EXPECT_EQ(head(pair.answer.text), text.substr(start, std::min<size_t>(end - start, 61)));
      }
    }
  }
}

// The whole of two equal files, many tokens at a time: the count of the skipped tokens and of
// those compared one by one is the files' count, through every read size.
TEST_F(PairTest, SkipEqualTokensCountsEveryToken) {
  std::string text = tokens(100000, true);
  for (size_t limit : {size_t{0}, size_t{100}, size_t{4095}}) {
    for (TokenReading reading : {TokenReading::Bytes, TokenReading::Integers}) {
      open(text, text, limit);
      uint64_t n = 0;
      for (;;) {
        n += skipEqualTokens(output(), answer(), reading);
        TokenPair pair = compareTokens(output(), answer(), reading);
        if (pair.answer.text.length == 0) break;
        ASSERT_TRUE(pair.same);
        ++n;
      }
      EXPECT_EQ(n, tokensIn(text)) << "limit " << limit;
      EXPECT_TRUE(atEnd(output()));
    }
  }
}

// For integers, a token that is not one is never skipped, though both files hold it alike: a
// minus inside, alone, or at the end of a token, and any other byte, at the edges of the windows.
TEST_F(PairTest, SkipEqualIntegersStopsBeforeOneThatIsNot) {
  const char* bad[] = {"1-2", "-", "12-", "--1", "1a", "+1", "1.0"};
  for (const char* token : bad) {
    for (size_t filler = 0; filler <= 64; ++filler) {
      // Tokens of 2 bytes up to the bad one, which lands at every offset in a window.
      std::string text = std::string(filler, '1') + " ";
      for (int i = 0; i < 100; ++i) text += "-9 ";
      text += std::string(token) + " 5 ";
      open(text, text);
      uint64_t good = (filler > 0 ? 1 : 0) + 100;
      uint64_t n = skipEqualTokens(output(), answer(), TokenReading::Integers);
      SCOPED_TRACE(testing::Message() << token << ", filler " << filler);
      EXPECT_LE(n, good);
      for (; n < good; ++n) ASSERT_TRUE(compareTokens(output(), answer(), TokenReading::Integers).same);
      TokenPair pair = compareTokens(output(), answer(), TokenReading::Integers);
      EXPECT_FALSE(pair.same);
      EXPECT_FALSE(pair.output.isInteger);
      EXPECT_EQ(head(pair.output.text), token);
    }
  }
  // A byte 26 ends both streams, though they are alike behind it.
  for (size_t filler : {size_t{1}, size_t{62}, size_t{63}, size_t{5000}}) {
    std::string text = std::string(filler, '1') + " 2 3\x1a 4 5 6 ";
    for (TokenReading reading : {TokenReading::Bytes, TokenReading::Integers}) {
      open(text, text);
      uint64_t n = skipEqualTokens(output(), answer(), reading);
      EXPECT_LE(n, 2u);
      for (; n < 3; ++n) ASSERT_TRUE(compareTokens(output(), answer(), reading).same);
      EXPECT_EQ(compareTokens(output(), answer(), reading).answer.text.length, 0u) << filler;
      EXPECT_TRUE(atEnd(output()));
    }
  }
  // A minus at the end of a window with its digit in the next is an integer.
  for (size_t filler = 55; filler < 70; ++filler) {
    std::string text = std::string(filler, '1') + " -1 2";
    open(text, text);
    EXPECT_EQ(skipEqualTokens(output(), answer(), TokenReading::Integers), 2u) << filler;
  }
}

// Lines compare byte for byte whatever ends them, and a CR that ends one fetch and the LF that
// begins the next are one line break.
TEST_F(PairTest, CompareLinesAcrossEdges) {
  for (size_t limit : Limits) {
    for (size_t edge : {FirstEdge, SecondEdge}) {
      std::string line(edge - 1, 'x');
      open(line + "\r\ny\rz", line + "\ny\r\nz\n", limit);
      SCOPED_TRACE(testing::Message() << "limit " << limit << ", edge " << edge);
      LinePair pair = compareLines(output(), answer());
      EXPECT_EQ(pair.match, LineMatch::Same);
      EXPECT_EQ(compareLines(output(), answer()).match, LineMatch::Same);
      EXPECT_EQ(compareLines(output(), answer()).match, LineMatch::Same);
      EXPECT_EQ(compareLines(output(), answer()).match, LineMatch::AnswerEnded);
      EXPECT_TRUE(atEnd(output()));

      open(line + "a\n", line + "b\n", limit);
      pair = compareLines(output(), answer());
      EXPECT_EQ(pair.match, LineMatch::Different);
      EXPECT_EQ(pair.output.length, edge);
      EXPECT_EQ(head(pair.output), line.substr(0, 61));
      EXPECT_TRUE(atEnd(output()));
    }
  }
}

TEST_F(PairTest, LinesAfterTheAnswersLastFilledLine) {
  struct Case {
    std::string output, answer;
    LineMatch match;
    char left;  // the output's look-ahead after AnswerEnded; 0: at its end
  } cases[] = {
      {"", "", LineMatch::AnswerEnded, 0},
      {"x", "", LineMatch::AnswerEnded, 'x'},
      {" \tx", " \t\n \n", LineMatch::AnswerEnded, 'x'},
      {"  ", " \t", LineMatch::AnswerEnded, ' '},
      {"", "  \n\n", LineMatch::AnswerEnded, 0},
      {"", "  \nb", LineMatch::OutputEnded, 0},
      {"", "b", LineMatch::OutputEnded, 0},
      {" ", "  \nb", LineMatch::Different, 0},
      {"a", "b", LineMatch::Different, 0},
      {"", "\n\n\nb", LineMatch::OutputEnded, 0},
  };
  for (const Case& c : cases) {
    open(c.output, c.answer);
    LinePair pair = compareLines(output(), answer());
    EXPECT_EQ(pair.match, c.match) << testing::PrintToString(c.output) << " / "
                                   << testing::PrintToString(c.answer);
    if (c.match == LineMatch::AnswerEnded) {
      EXPECT_EQ(atEnd(output()) ? 0 : output().current, static_cast<unsigned char>(c.left));
    }
  }
}

}  // namespace

// Words are separated by all six bytes of SpaceSet and by nothing else, and compare byte for
// byte or, folding, with ASCII A to Z alike to a to z only, wherever the reads cut them.
TEST_F(PairTest, CompareWordsInPieces) {
  std::string x(5000, 'x'), upper(5000, 'X');
  struct Case {
    std::string output, answer;
    bool fold, same;
  } cases[] = {
      {"abc", "abc", false, true},
      {"abc", "ABC", false, false},
      {"aBc", "AbC", true, true},
      {"abc", "abd", true, false},
      {"abc", std::string("abc\0xyz", 7), true, false},
      {std::string("a\0", 2), std::string("a\0", 2), false, true},
      {x, upper, true, true},
      {x, upper, false, false},
      {x + "a", upper + "B", true, false},
      {"AZ", "az", true, true},
      // Neighbours of the letters, 32 apart as letters and their capitals are, and bytes above
      // 127 that other code pages fold.
      {"@[\\]^_", "`{|}~\x7f", true, false},
      {"\xc4", "\xe4", true, false},
  };
  const char* separators[] = {" ", "\t", "\n", "\v", "\f", "\r"};
  for (size_t limit : Limits) {
    for (const Case& c : cases) {
      for (const char* separator : separators) {
        std::string tail = std::string(separator) + "next";
        open("\f\v" + c.output + tail, "\r\n " + c.answer + tail, limit);
        TokenPair pair = compareSpaceTokens(output(), answer(), TokenReading::Bytes, c.fold);
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.output.substr(0, 8)) << " / "
                                        << testing::PrintToString(c.answer.substr(0, 8)) << ", limit "
                                        << limit << ", separator " << int{separator[0]});
        EXPECT_EQ(pair.same, c.same);
        EXPECT_EQ(pair.output.text.length, c.output.size());
        EXPECT_EQ(pair.answer.text.length, c.answer.size());
        pair = compareSpaceTokens(output(), answer(), TokenReading::Bytes, c.fold);
        EXPECT_TRUE(pair.same);
        EXPECT_EQ(head(pair.output.text), "next");
      }
    }
  }
  // The blanks of the standard checkers still end at four: a form feed is a token's byte there.
  open("a\fb", "a\fb");
  EXPECT_EQ(compareTokens(output(), answer(), TokenReading::Bytes).output.text.length, 3u);
  // Numbers are read as the format's floats, whatever the case of the exponent.
  open("1E5\v-.5e-1", "100000\f-0.05");
  for (double value : {1e5, -0.05}) {
    TokenPair pair = compareSpaceTokens(output(), answer(), TokenReading::Reals, true);
    EXPECT_TRUE(pair.output.isNumber && pair.answer.isNumber);
    EXPECT_EQ(pair.output.value, value);
    EXPECT_EQ(pair.answer.value, value);
  }
}

TEST(ReadDecimal, WholeTextOnly) {
  struct Case {
    std::string text;
    bool number;
    double value;
  } cases[] = {
      {"1e-6", true, 1e-6}, {"+0.5", true, 0.5}, {"7.", true, 7}, {".25", true, 0.25},
      {"-0", true, -0.0},   {"", false, 0},      {"1e", false, 0}, {"0x1", false, 0},
      {"inf", false, 0},    {"1 ", false, 0},    {std::string("1\0", 2), false, 0},
  };
  for (const Case& c : cases) {
    double value = 42;
    EXPECT_EQ(readDecimal(c.text.data(), c.text.size(), value), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Runs of whitespace compare byte for byte, across the fetches' edges and however the reads
// cut them; each side's run is taken and kept whole.
TEST_F(PairTest, CompareSpacesByteForByte) {
  struct Case {
    std::string output, answer;
    bool same;
    std::string outputRun, answerRun;
  } cases[] = {
      {"x", "x", true, "", ""},
      {"", "", true, "", ""},
      {" \n", " \n", true, " \n", " \n"},
      {"\f\v x", "\f\v x", true, "\f\v ", "\f\v "},
      {"  x", " x", false, "  ", " "},
      {"x", "\n", false, "", "\n"},
      {"\r\nx", "\nx", false, "\r\n", "\n"},
      {" \n", " ", false, " \n", " "},
      {"\t\t\f", "\t\t\v", false, "\t\t\f", "\t\t\v"},
  };
  for (size_t limit : Limits) {
    for (size_t lead : {size_t{0}, FirstEdge - 1, SecondEdge - 2}) {
      for (const Case& c : cases) {
        std::string run(lead, ' ');
        open(run + c.output, run + c.answer, limit);
        SpacePair pair = compareSpaces(output(), answer());
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.output) << " / "
                                        << testing::PrintToString(c.answer) << ", lead " << lead
                                        << ", limit " << limit);
        EXPECT_EQ(pair.same, c.same);
        EXPECT_EQ(pair.output.length, lead + c.outputRun.size());
        EXPECT_EQ(pair.answer.length, lead + c.answerRun.size());
        EXPECT_EQ(head(pair.output), (run + c.outputRun).substr(0, 61));
        EXPECT_EQ(head(pair.answer), (run + c.answerRun).substr(0, 61));
        // Both runs are taken whole.
        EXPECT_TRUE(atEnd(output()) || !SpaceSet.has(output().current));
        EXPECT_TRUE(atEnd(answer()) || !SpaceSet.has(answer().current));
      }
    }
  }
  // A run of any length, kept as its length and first bytes.
  open(std::string(3000000, '\n') + "x", "\nx");
  SpacePair pair = compareSpaces(output(), answer());
  EXPECT_FALSE(pair.same);
  EXPECT_EQ(pair.output.length, 3000000u);
  EXPECT_EQ(head(pair.output), std::string(61, '\n'));
  EXPECT_EQ(output().current, 'x');
}

// A run of SpaceSet bytes is skipped whole, many bytes at a time, and stops at the first byte
// outside it, its neighbours 8, 14, 31 and 33 included, wherever that stands.
TEST_F(PairTest, SkipSpaceRuns) {
  const std::string six = " \t\n\v\f\r";
  for (size_t length : {size_t{1}, size_t{15}, size_t{16}, size_t{33}, size_t{4096}, size_t{5000},
                        SecondEdge + 7}) {
    for (char stop : {'x', '\x08', '\x0e', '\x1f', '!', '\0'}) {
      std::string run;
      for (size_t i = 0; i < length; ++i) run += six[i * 7 % 6];
      open(run + stop + " ", "");
      skipChars(output(), SpaceSet);
      EXPECT_EQ(output().current, static_cast<unsigned char>(stop)) << length << " " << int{stop};
    }
  }
}

// Equal files whose tokens are separated by all of SpaceSet: every token is counted, whether
// the runs of whitespace are taken only alike or skipped.
TEST_F(PairTest, SkipEqualWordsCountsEveryToken) {
  for (const char* blanks : {"\v\f\n ", " \t\r\f"}) {
    std::string text = tokens(100000, false, blanks);
    for (size_t limit : {size_t{0}, size_t{100}}) {
      for (bool sameSpaces : {false, true}) {
        open(text, text, limit);
        uint64_t n = 0;
        for (;;) {
          n += skipEqualSpaceTokens(output(), answer(), sameSpaces);
          if (sameSpaces) {
            ASSERT_TRUE(compareSpaces(output(), answer()).same);
          }
          TokenPair pair = compareSpaceTokens(output(), answer(), TokenReading::Bytes, false);
          if (pair.answer.text.length == 0) break;
          ASSERT_TRUE(pair.same);
          ++n;
        }
        EXPECT_EQ(n, tokensIn(text, SpaceSet)) << "limit " << limit << ", " << sameSpaces;
        EXPECT_TRUE(atEnd(output()));
      }
    }
  }
}

// One separator changed for another: taken alike, the runs meet compareSpaces after the right
// word; skipped, the files are alike throughout.
TEST_F(PairTest, SkipEqualWordsLeavesRunsThatDiffer) {
  std::string text = tokens(200000, false, " \v\n\f");
  for (size_t edge : {size_t{100}, FirstEdge, size_t{FirstEdge + 640}, SecondEdge}) {
    for (int offset : {-64, -1, 0, 1, 63}) {
      size_t at = edge + offset;
      while (!SpaceSet.has(static_cast<unsigned char>(text[at]))) ++at;
      std::string changed = text;
      changed[at] = text[at] == '\f' ? '\r' : '\f';
      SCOPED_TRACE(testing::Message() << "difference at " << at);

      open(changed, text);
      uint64_t n = 0;
      SpacePair spaces{};
      for (;;) {
        n += skipEqualSpaceTokens(output(), answer(), true);
        spaces = compareSpaces(output(), answer());
        if (!spaces.same) break;
        TokenPair pair = compareSpaceTokens(output(), answer(), TokenReading::Bytes, false);
        ASSERT_TRUE(pair.same);
        ASSERT_GT(pair.answer.text.length, 0u);
        ++n;
      }
      EXPECT_EQ(n, tokensIn(text.substr(0, at), SpaceSet));
      EXPECT_EQ(head(spaces.output), std::string(1, changed[at]));

      open(changed, text);
      n = 0;
      for (;;) {
        n += skipEqualSpaceTokens(output(), answer(), false);
        TokenPair pair = compareSpaceTokens(output(), answer(), TokenReading::Bytes, false);
        if (pair.answer.text.length == 0) break;
        ASSERT_TRUE(pair.same);
        ++n;
      }
      EXPECT_EQ(n, tokensIn(text, SpaceSet));
    }
  }
}
