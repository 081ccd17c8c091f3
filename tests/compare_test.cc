#include "checklib/text.h"

#include <gtest/gtest.h>

using namespace checklib;

namespace {

// The fold, byte by byte: а..п (A0..AF) and р..я (E0..EF) become А..Я; all else stays,
// ё (F1), Latin letters and the upper-case letters included.
int expectedFold(int byte) {
  if (byte >= 0xA0 && byte <= 0xAF) return byte - 0x20;
  if (byte >= 0xE0 && byte <= 0xEF) return byte - 0x50;
  return byte;
}

TEST(FoldCyrillicUpper, MapsEveryByteValue) {
  ShortText all{};
  for (int byte = 0; byte < 255; ++byte) all.bytes[all.length++] = static_cast<unsigned char>(byte);
  ShortText folded = foldCyrillicUpper(all);
  ASSERT_EQ(folded.length, 255);
  for (int byte = 0; byte < 255; ++byte) EXPECT_EQ(folded.bytes[byte], expectedFold(byte)) << byte;

  ShortText last{};
  last.bytes[last.length++] = 0xFF;
  EXPECT_EQ(foldCyrillicUpper(last).bytes[0], 0xFF);
  EXPECT_EQ(all.bytes[0xA0], 0xA0) << "the argument itself is not changed";
}

TEST(FoldCyrillicUpper, KnownWords) {
  struct Case {
    const char* input;
    const char* folded;
  } cases[] = {
      {"\xA4\xA0", "\x84\x80"},          // да -> ДА
      {"\xF1\xA6", "\xF1\x86"},          // ёж -> ёЖ: ё is not folded
      {"yes", "yes"},                    // Latin letters stay
      {"\xEF\x9F\xAF", "\x9F\x9F\x8F"},  // яЯп -> ЯЯП
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_TRUE(foldCyrillicUpper(textOf(c.input)) == textOf(c.folded)) << c.input;
}

}  // namespace
