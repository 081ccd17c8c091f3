// What the protocols other than the native one share.
#include "checklib/protocol.h"

#include <string.h>

#include "checklib/quote.h"
#include "checklib/run_state.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "checklib/messages.h"
#include "platform/platform.h"
#include "checklib/utf8.h"

namespace checklib {

using detail::run;

int extraArgumentCount() { return run.extraCount; }

const char* extraArgument(int i) {
  return i >= 0 && i < run.extraCount ? run.extraArguments[i] : nullptr;
}

namespace detail {

Outcome settle(VerdictCode code, const ShortText& comment) {
  Outcome outcome{code, comment, 0, 0};
  if (code == Ok && !atEndAfterBlanks(outputStream)) {
    outcome.code = WrongFormat;
    outcome.comment = textOf(inLanguage(ExtraOutputText));
  } else if (code == 3 || code == 4 || code < 0) {
    outcome.code = CheckerError;
    outcome.comment = textOf(inLanguage(BadCodeText));
  } else if (code >= PartiallyCorrect) {
    outcome.code = PartiallyCorrect;
    outcome.points = code - PartiallyCorrect;
    outcome.maximum = PartialCodeMaximum;
  }
  return outcome;
}

bool startProtocol(Report report, int failStatus, int& argc, char**& argv, int least,
                   int most) {
  // As the native start-up does, before anything is opened or written.
  if (!platform::prepareProcess()) platform::endProcess(failStatus);
  useUtf8Protocol();
  run.report = report;
  run.extraCount = 0;
  awaitVerdict();
  platform::commandLine(argc, argv);
  int count = argc > 0 ? argc - 1 : 0;
  return count >= least && count <= most;
}

}  // namespace detail

namespace {

// Whether the bytes from `at` on are the start of a character that the 255-byte cut of a text
// ended: a lead byte and fewer continuation bytes than it needs, up to a full text's end.
bool cutCharacter(const ShortText& text, int at) {
  if (text.length != MaxTextLength || text.bytes[at] < 0xC2 || text.bytes[at] > 0xF4) return false;
  int needed = text.bytes[at] >= 0xF0 ? 4 : text.bytes[at] >= 0xE0 ? 3 : 2;
  for (int i = at + 1; i < text.length; ++i) {
    if ((text.bytes[i] & 0xC0) != 0x80) return false;
  }
  return text.length - at < needed;
}

}  // namespace

namespace detail {

ShortText oneLine(const ShortText& text, bool strict) {
  // NUL-terminated, so that no decoding looks past the end.
  unsigned char bytes[MaxTextLength + 1];
  memcpy(bytes, text.bytes, text.length);
  bytes[text.length] = 0;
  ShortText line{};
  for (int i = 0; i < text.length;) {
    uint32_t c = 0;
    int length = decodeUtf8(bytes + i, c);
    const unsigned char* out = bytes + i;
    int outLength = length;
    if (length == 0 && cutCharacter(text, i)) break;
    if (length == 0) {
      out = reinterpret_cast<const unsigned char*>("?");
      outLength = length = 1;
    } else if (isControlCharacter(c)) {
      out = reinterpret_cast<const unsigned char*>(" ");
      outLength = 1;
    } else if (strict && c >= 0xA0 && c <= 0xBF) {
      out = reinterpret_cast<const unsigned char*>("?");
      outLength = 1;
    }
    if (static_cast<size_t>(line.length) + static_cast<size_t>(outLength) > MaxTextLength) break;
    appendBytes(line, out, static_cast<size_t>(outLength));
    i += length;
  }
  return line;
}

ShortText usageOf(const char* argumentZero, const char* arguments) {
  const char* name = argumentZero != nullptr && argumentZero[0] != '\0' ? argumentZero : "checker";
  for (const char* c = name; *c != '\0'; ++c) {
    if ((*c == '/' || *c == '\\') && c[1] != '\0') name = c + 1;
  }
  return join(join(textOf("Usage: "), name), arguments);
}

void endCheck(int status) {
  closeStream(inputStream);
  closeStream(outputStream);
  closeStream(answerStream);
  platform::endProcess(status);
}

bool writeStandard(int number, const ShortText& text) {
  return platform::writeFile(platform::standardFile(number), text.bytes, text.length);
}

bool writeWholeFile(const char* name, const unsigned char* bytes, size_t count) {
  platform::FileHandle file = platform::createFile(name);
  if (file == platform::NoFile) return false;
  bool written = platform::writeFile(file, bytes, count);
  return platform::closeFile(file) && written;
}

ShortText messageLine(const ShortText& text, bool strict) {
  ShortText line = oneLine(text, strict);
  if (line.length == MaxTextLength) {
    // The byte dropped is never inside a character that stays.
    size_t cut = MaxTextLength - 1;
    while (cut > 0 && (line.bytes[cut] & 0xC0) == 0x80) --cut;
    line.length = static_cast<uint8_t>(cut);
  }
  appendBytes(line, "\n", 1);
  return line;
}

}  // namespace detail

}  // namespace checklib
