// Check streams: the three files of a check, read as bytes with one byte of look-ahead, and
// the start-up that opens them from the command line.
#pragma once

#include <stdint.h>

#include "checklib/text.h"
#include "checklib/verdict.h"

namespace checklib {

/// The look-ahead of a stream at its end. In the native protocol a byte 26 in a file ends its
/// stream; in the others it is a byte like any other, and a look-ahead of 26 may be one.
constexpr unsigned char EndMarker = 26;

/// How a stream's errors are reported: only the contestant's output keeps the verdict asked for.
enum StreamRole : uint8_t { Input = 0, Output = 1, Answer = 2 };

namespace detail {
struct StreamFile;  // the open file and its read block, kept by the library
}

/// One check file held open for reading, one byte ahead. All zeros is the state "never opened".
struct CheckStream {
  const char* name;  // the whole argument; texts that quote it keep their first 255 bytes
  StreamRole role;
  unsigned char current;  // the next byte not yet taken, or EndMarker
  bool isOpen;
  int32_t size;  // the file's length, clamped to the largest int32_t
  detail::StreamFile* file;
  // Kept by the reads of checklib/read.h, for their messages; other reads leave them be.
  bool strict;      // the reads take no blanks of their own (see setStrict in read.h)
  uint64_t line;    // line breaks (LF) taken, so the current line is line + 1
  uint64_t column;  // bytes taken on the current line
  uint64_t tokens;  // tokens taken
};

extern CheckStream& inputStream;   // the test's input
extern CheckStream& outputStream;  // the contestant's output
extern CheckStream& answerStream;  // the jury's answer

/// The result file named by the fourth argument, whole; empty when none is to be written.
extern const char*& resultFileName;

namespace detail {
// The start-up of each protocol; startUp is the one the build chose.
void startNative(int argc, char** argv);
void startKattis(int argc, char** argv);
void startTestlib(int argc, char** argv);
void startCms(int argc, char** argv);
}  // namespace detail

#if defined(CHECKLIB_PROTOCOL_KATTIS) + defined(CHECKLIB_PROTOCOL_TESTLIB) + \
        defined(CHECKLIB_PROTOCOL_CMS) + defined(CHECKLIB_PROTOCOL_NATIVE) > 1
#error "a checker speaks one protocol: define one CHECKLIB_PROTOCOL_ macro at most"
#endif

/// Validates the command line of the protocol the checker is built for, records where the
/// verdict goes and opens input, output and answer. Returns only when all three streams are
/// open or, for input and answer, empty. The protocol is chosen by defining one of
/// CHECKLIB_PROTOCOL_NATIVE (the default), CHECKLIB_PROTOCOL_KATTIS, CHECKLIB_PROTOCOL_TESTLIB
/// or CHECKLIB_PROTOCOL_CMS before the first checklib header; a program speaks one protocol.
///   native:  INPUT OUTPUT ANSWER [RESULT]
///   kattis:  INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] < OUTPUT
///   testlib: INPUT OUTPUT ANSWER [RESULT [-appes]]
///   cms:     INPUT ANSWER OUTPUT
inline void startUp(int argc, char** argv) {
#if defined(CHECKLIB_PROTOCOL_KATTIS)
  detail::startKattis(argc, argv);
#elif defined(CHECKLIB_PROTOCOL_TESTLIB)
  detail::startTestlib(argc, argv);
#elif defined(CHECKLIB_PROTOCOL_CMS)
  detail::startCms(argc, argv);
#else
  detail::startNative(argc, argv);
#endif
}

/// How many arguments follow the protocol's own: the kattis protocol's validator flags; in the
/// cms protocol the kind of test that CMS's BatchAndOutput task type names ("batch" or
/// "outputonly"), where it names one; none in the other protocols. Valid once startUp has
/// returned.
int extraArgumentCount();

/// The extra argument `i`, from 0; nullptr when there is no such argument.
const char* extraArgument(int i);

/// Set-up in one call: initConsole(), then startUp(argc, argv).
inline void startCheck(int argc, char** argv) {
  initConsole();
  startUp(argc, argv);
}

/// Ends the check for an error met on `stream`: with `code` and `message` on the output
/// stream, otherwise as a checker error whose comment names the file. In a validator (see
/// startValidator in read.h) it ends the validation as invalid, with `message`.
[[noreturn]] void streamError(const CheckStream& stream, ShortText message, VerdictCode code);

/// streamError with a comment formatted as by printf (through vsnprintf), of which the first
/// 255 bytes are kept.
[[noreturn]] CHECKLIB_PRINTF(3, 4) void streamErrorf(const CheckStream& stream, VerdictCode code,
                                                    const char* format, ...);

namespace detail {
/// Whether a stream whose look-ahead is EndMarker has no byte left behind it.
bool pastLastByte(const CheckStream& stream);
}  // namespace detail

/// Whether the stream is at its end.
// NOLINTNEXTLINE(misc-no-recursion): pastLastByte asks again once, after the deferred byte came
inline bool atEnd(const CheckStream& stream) {
  return stream.current == EndMarker &&
         ((!detail::runFlags.utf8 && !detail::runFlags.lookAheadDeferred) ||
          detail::pastLastByte(stream));
}

/// The look-ahead byte; reading it at the end is an error on the stream.
unsigned char currentChar(const CheckStream& stream);

/// Takes the look-ahead byte and fetches the next one.
unsigned char nextChar(CheckStream& stream);

/// Takes bytes while the look-ahead is in `set`.
void skipChars(CheckStream& stream, CharSet set);

/// Takes the rest of the line and its line break: CR LF, LF or CR.
void skipRestOfLine(CheckStream& stream);

/// Skips bytes of `skipSet`, then collects bytes up to one of `stopSet` or the end. A token
/// of more than 255 bytes is an error on the stream, a wrong format on the output.
ShortText readToken(CheckStream& stream, CharSet skipSet, CharSet stopSet);

/// The rest of the current line without its line break, which is taken. Longer than 255
/// bytes: an error on the stream, as for readToken.
ShortText readLine(CheckStream& stream);

/// Takes the blanks 9, 10, 13 and 32 and tells whether the stream ends after them.
bool atEndAfterBlanks(CheckStream& stream);

}  // namespace checklib
