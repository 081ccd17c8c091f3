// skipCloseNumbers: it takes the pairs of numbers a check accepts, many at a time, and stops
// before the first pair it cannot vouch for, leaving both streams where compareTokens takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "checklib/compare.h"
#include "checklib/fast_real.h"
#include "tests/support/pair_fixture.h"

using namespace checklib;

namespace {

constexpr Tolerance within{1e-6, -INFINITY};

class CloseNumbers : public PairTest {
 protected:
  // The next pair's token texts, as compareTokens takes them.
  std::pair<std::string, std::string> next() {
    TokenPair pair = compareTokens(output(), answer(), TokenReading::Reals);
    return {head(pair.output.text), head(pair.answer.text)};
  }
};

// Each case: the output, the answer, how many pairs are taken, and the pair that stops it.
TEST_F(CloseNumbers, StopsBeforeThePairItCannotVouchFor) {
  struct Case {
    const char* output;
    const char* answer;
    uint64_t taken;
    const char* stopOutput;
    const char* stopAnswer;
  } cases[] = {
      {"0.5 1e-7\n2 0.1000013", "0.500000 0\t\t2.0000001 0.1", 3, "0.1000013", "0.1"},  // too far
      {"1 2 x 4", "1 2 x 4", 2, "x", "x"},                     // no number, though alike
      {"1 2 5e-324", "1 2 0", 2, "5e-324", "0"},               // a subnormal: the exact reader's
      {"1 1e400", "1 1e400", 1, "1e400", "1e400"},             // beyond double
      {"1 4503599627370496.5000000000000000001", "1 4503599627370496.5", 1,
       "4503599627370496.5000000000000000001", "4503599627370496.5"},  // a tie the product cannot tell
      {"1 2abc", "1 2", 1, "2abc", "2"},                       // a number and more
      {"1 . 2", "1 . 2", 1, ".", "."},                         // a point without a digit
      {"1 - 2", "1 - 2", 1, "-", "-"},                         // a sign without a digit
      {"7 ", "7 8", 1, "", "8"},                               // the output ends
      {"", "1", 0, "", "1"},
  };
  for (const Case& c : cases) {
    // As they stand, and with blanks behind them that leave room for the reading ahead.
    for (const std::string& tail : {std::string(), std::string(80, ' ')}) {
      open(c.output + tail, c.answer + tail);
      EXPECT_EQ(skipCloseNumbers(output(), answer(), within), c.taken) << c.output;
      auto stop = next();
      EXPECT_EQ(stop.first, c.stopOutput) << c.output;
      EXPECT_EQ(stop.second, c.stopAnswer) << c.output;
    }
  }
}

// Numbers over many blocks, the two files' blocks ending at other places: every pair is taken,
// by skipCloseNumbers or, where a token straddles a block's edge, by compareTokens.
TEST_F(CloseNumbers, TakesEveryPairAcrossBlocks) {
  std::string outputFile, answerFile;
  const int Count = 100000;
  for (int i = 0; i < Count; ++i) {
    double value = i / 7.0;
    char a[32], b[32];
    std::snprintf(a, sizeof a, "%.12g", value);
    std::snprintf(b, sizeof b, "%.9f", value);
    outputFile += a + std::string(i % 10 == 9 ? "\n" : " ");
    answerFile += b + std::string(i % 10 == 9 ? "\r\n" : "  ");
  }
  open(outputFile, answerFile);
  uint64_t pairs = 0, slow = 0;
  for (;;) {
    pairs += skipCloseNumbers(output(), answer(), within);
    TokenPair pair = compareTokens(output(), answer(), TokenReading::Reals);
    if (pair.answer.text.length == 0) break;
    ASSERT_TRUE(pair.output.isNumber && pair.answer.isNumber);
    ASSERT_TRUE(within.accepts(pair.output.value, pair.answer.value));
    ++pairs;
    ++slow;
  }
  EXPECT_EQ(pairs, static_cast<uint64_t>(Count));
  EXPECT_LT(slow, pairs / 100);  // at the block edges only, or the pairs were not taken many at a time
}

// Pairs alike in their first bytes, near enough as decimals, whose doubles the rounding puts
// further apart than the tolerance: the rule refuses them, and so must the skip.
TEST_F(CloseNumbers, RefusesWhatTheRoundingPutsApart) {
  struct Case {
    const char* output;
    const char* answer;
    Tolerance tolerance;
  } cases[] = {
      // 0.45 and 1.75 units of the last place (2^-13) above 999999999999: two units apart.
      {"999999999999.0000549", "999999999999.0002136", {2.3e-4, -INFINITY}},
      // 0.48 and 1.53 units (2^-52) above 1, and a relative tolerance of 1.13 units.
      {"1.0000000000000001065", "1.0000000000000003397", {-INFINITY, 2.5e-16}},
  };
  for (const Case& c : cases) {
    double outputValue = 0, answerValue = 0;
    ASSERT_TRUE(readDecimal(c.output, std::strlen(c.output), outputValue));
    ASSERT_TRUE(readDecimal(c.answer, std::strlen(c.answer), answerValue));
    ASSERT_FALSE(c.tolerance.accepts(outputValue, answerValue)) << c.output;
    open(c.output + std::string(80, ' '), c.answer + std::string(80, ' '));
    EXPECT_EQ(skipCloseNumbers(output(), answer(), c.tolerance), 0u) << c.output;
  }
}

// Pairs of plain numbers alike in their first bytes, as outputs that print the answer's value to
// other places are, and pairs that differ in a digit: one pair at a time, with room behind it
// for the reading ahead, is taken exactly when the rule accepts the values the exact reader
// gives, under tolerances that are met narrowly or not at all. Numbers alike far enough are
// taken from their bytes; this holds that shortcut to the rule.
TEST_F(CloseNumbers, TakesAPairExactlyWhenTheRuleAccepts) {
  std::mt19937_64 random(19);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  auto digits = [&](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('0' + pick(10));
    return text;
  };
  // A value that only the exact reader decides may stop the skip before a pair that passes.
  auto decided = [](const std::string& text) {
    double value = 0;
    return fastreal::readWhole(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                               value) == fastreal::Whole::Number;
  };
  for (int round = 0; round < 100000; ++round) {
    // The answer: a sign now and then, up to 14 digits before the point (the first of them
    // sometimes 0) and up to 14 after, or a whole number.
    std::string answerText = pick(8) == 0 ? "-" : pick(16) == 0 ? "+" : "";
    int whole = pick(15), places = pick(15);
    answerText += digits(whole);
    if (places > 0 || whole == 0) answerText += "." + digits(places > 0 ? places : 1);
    // The output: alike up to somewhere, then another digit, or the answer cut short; then a
    // point or more digits now and then, and now and then the other sign.
    size_t kept = static_cast<size_t>(pick(static_cast<int>(answerText.size()) + 1));
    std::string outputText = answerText.substr(0, kept);
    if (kept > 0 && kept < answerText.size() && answerText[kept] >= '0' && answerText[kept] <= '9') {
      int step = pick(2) == 0 ? 1 : 9;  // the next digit up or down by one, with or without a carry
      outputText += static_cast<char>('0' + (answerText[kept] - '0' + step) % 10);
    }
    if (pick(4) == 0 && outputText.find('.') == std::string::npos) outputText += ".";
    if (pick(2) == 0) outputText += digits(pick(static_cast<int>(34 - outputText.size())));
    if (pick(10) == 0) {
      bool hasSign = !outputText.empty() && (outputText[0] == '-' || outputText[0] == '+');
      outputText = hasSign ? outputText.substr(1) : "-" + outputText;
    }
    double outputValue = 0, answerValue = 0;
    if (!readDecimal(outputText.data(), outputText.size(), outputValue)) outputText = answerText;
    // Tolerances about 10^-k, absolute, relative or both.
    double scale = std::pow(10.0, -pick(17)) * (0.5 + pick(1000) / 500.0);
    Tolerance tolerance{pick(3) == 0 ? -INFINITY : scale, pick(3) == 1 ? -INFINITY : scale};
    ASSERT_TRUE(readDecimal(outputText.data(), outputText.size(), outputValue)) << outputText;
    ASSERT_TRUE(readDecimal(answerText.data(), answerText.size(), answerValue)) << answerText;
    bool accepted = tolerance.accepts(outputValue, answerValue);
    open(outputText + std::string(80, ' '), answerText + std::string(80, ' '));
    uint64_t taken = skipCloseNumbers(output(), answer(), tolerance);
    char limits[64];
    std::snprintf(limits, sizeof limits, " within %g, %g", tolerance.absolute, tolerance.relative);
    std::string pair = outputText + " against " + answerText + limits;
    if (!accepted) {
      ASSERT_EQ(taken, 0u) << pair;
    } else if (decided(outputText) && decided(answerText)) {
      ASSERT_EQ(taken, 1u) << pair;
    }
  }
}

}  // namespace
