// How texts quote file names, tokens and bytes. Inside the program a name is its bytes as
// given (UTF-8 on Windows), while every native text is code page 866; the same name gives the
// same bytes on every system. A token is quoted as it stands in the native protocol; in the
// others, whose messages are UTF-8 text of one line, what such a line cannot show is escaped.
#include <stdio.h>
#include <stdarg.h>
#include "checklib/quote.h"

#include <stdint.h>
#include <string.h>

#include "checklib/compare.h"

#include "checklib/cp866.h"
#include "checklib/run_state.h"
#include "platform/platform.h"
#include "checklib/utf8.h"

namespace checklib {

namespace {

bool isStrictUtf8(const unsigned char* s) {
  uint32_t c = 0;
  for (int length; *s != 0; s += length) {
    length = decodeUtf8(s, c, platform::NamesFromUtf16);
    if (length == 0) return false;
  }
  return true;
}

// The code page 866 byte of a character, or "?" where the code page lacks it (as it lacks
// every surrogate). Below 128 the
// code page is ASCII; above it, the upper half of the PC screen's table is the code page.
unsigned char cp866Of(uint32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  for (int byte = 0x80; byte < 256; ++byte) {
    if (PcScreenCharacters[byte] == c) return static_cast<unsigned char>(byte);
  }
  return '?';
}

// How a quote shows a piece of what it quotes: at most 6 bytes.
struct Piece {
  unsigned char bytes[6];
  uint8_t length;  // bytes shown
  uint8_t taken;   // bytes of the quoted text it stands for
};

// The escape of a control byte or character, as C writes one: \t, \r and \n by name, any
// other as \xHH, or for a character from U+0080 on (of two bytes or more in UTF-8) \uHHHH.
Piece escaped(uint32_t c, uint8_t taken) {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  Piece piece{{'\\'}, 2, taken};
  if (c == '\t' || c == '\r' || c == '\n') {
    piece.bytes[1] = c == '\t' ? 't' : c == '\r' ? 'r' : 'n';
    return piece;
  }
  bool character = taken > 1;
  piece.bytes[1] = character ? 'u' : 'x';
  for (int shift = character ? 12 : 4; shift >= 0; shift -= 4) {
    piece.bytes[piece.length++] = static_cast<unsigned char>(HexDigits[c >> shift & 0xF]);
  }
  return piece;
}

// The piece at `s` (NUL-terminated): in the native protocol one byte as it is; in the others a
// character whole, a control character as its escape, and a byte that begins no character as
// it is, which the message's one line makes a "?".
Piece pieceAt(const unsigned char* s) {
  Piece piece{{s[0]}, 1, 1};
  if (!detail::run.flags.utf8) return piece;
  uint32_t c = 0;
  int length = decodeUtf8(s, c);
  if (length == 0) return piece;
  if (detail::isControlCharacter(c)) return escaped(c, static_cast<uint8_t>(length));
  memcpy(piece.bytes, s, static_cast<size_t>(length));
  piece.length = piece.taken = static_cast<uint8_t>(length);
  return piece;
}

}  // namespace

ShortText quoted(const TextHead& text) {
  // NUL after the head, so that no decoding looks past it.
  unsigned char head[sizeof text.head + 1] = {};
  size_t kept = text.length < sizeof text.head ? static_cast<size_t>(text.length) : sizeof text.head;
  memcpy(head, text.head, kept);
  // Each byte shows as one byte at least, so a text of more than QuoteLength bytes never shows
  // whole; a cut goes before the piece that would pass QuoteLength - 3 bytes, never inside one.
  ShortText quote = textOf("'");
  uint8_t cut = quote.length;
  bool whole = kept == text.length;
  for (size_t i = 0, shown = 0; i < kept;) {
    Piece piece = pieceAt(head + i);
    if (shown + piece.length > QuoteLength) {
      whole = false;
      break;
    }
    appendBytes(quote, piece.bytes, piece.length);
    shown += piece.length;
    if (shown <= QuoteLength - 3) cut = quote.length;
    i += piece.taken;
  }
  if (!whole) {
    quote.length = cut;
    quote = join(quote, "...");
  }
  return join(quote, "'");
}

namespace detail {

ShortText quotedByte(unsigned char byte) {
  Piece piece{{byte}, 1, 1};
  if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && run.flags.utf8)) piece = escaped(byte, 1);
  ShortText quote = textOf("'");
  appendBytes(quote, piece.bytes, piece.length);
  return join(quote, "'");
}

ShortText quotedName(const char* name) {
  if (name == nullptr) return ShortText{};
  // English texts are UTF-8, as the name is meant to be.
  if (detail::run.flags.utf8) return textOf(name);
  const auto* s = reinterpret_cast<const unsigned char*>(name);
  // A name that is not UTF-8 as a whole, such as one in code page 866 already, is shown as it
  // stands.
  if (!isStrictUtf8(s)) return textOf(name);
  ShortText text{};
  uint32_t c = 0;
  while (*s != 0 && text.length < MaxTextLength) {
    s += decodeUtf8(s, c, platform::NamesFromUtf16);
    text.bytes[text.length++] = cp866Of(c);
  }
  return text;
}

}  // namespace detail

namespace detail {

// The C library's formatter cuts the text at 255 bytes, so that a comment of any length costs
// no more than its first bytes.
ShortText formatted(const char* format, va_list arguments) {
  char bytes[MaxTextLength + 1];
  // Every caller has started the list with va_start; the analyzer loses it through one of them.
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(bytes, sizeof bytes, format, arguments);
  if (length < 0) return ShortText{};
  return textOf(bytes);
}

}  // namespace detail

}  // namespace checklib
