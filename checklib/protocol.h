// What the protocols other than the native one share: how finishCheck hands them the verdict,
// and the start-up and the writing they have in common. Each such protocol is a file of its own
// (protocol_kattis.cc, protocol_testlib.cc, protocol_cms.cc); the native report stays in
// verdict.cc. The library's inside, not installed.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "checklib/text.h"
#include "checklib/verdict.h"

namespace checklib::detail {

/// A verdict as every protocol other than the native one reports it.
struct Outcome {
  VerdictCode code;   // Ok, WrongAnswer, WrongFormat, CheckerError or PartiallyCorrect
  ShortText comment;  // as the checker gave it, not yet made safe for any judge
  int64_t points;     // PartiallyCorrect, or Ok from a score: the points, out of `maximum`
  int64_t maximum;    // 0 for Ok without a score
};

/// How the protocol in use reports a verdict and ends the process (Run::report: null for the
/// native one).
using Report = void (*)(const Outcome& outcome);

/// Hands `outcome` to the protocol's report as the check's verdict, as finishCheck does: the
/// check no longer awaits one.
void reportOutcome(const Outcome& outcome);

/// From now on the process must end through finishCheck: a return from main or a call of exit
/// before finishCheck is entered ends the check as a checker error that says so.
void awaitVerdict();

/// Points out of this, for a partial verdict code of finishCheck (6 + points), which has none.
constexpr int64_t PartialCodeMaximum = 100;

/// The verdict finishCheck(code, comment) comes to: Ok with more than blanks left in the
/// output a wrong format; 3, 4 and negative codes a checker error; from 6 on, the code's
/// points out of PartialCodeMaximum.
Outcome settle(VerdictCode code, const ShortText& comment);

/// The next decimal digit of remainder ÷ divisor, remainder < divisor < 2^63: ten times the
/// remainder divided by the divisor, the remainder of that left in `remainder`.
int nextDigit(uint64_t& remainder, uint64_t divisor);

/// The start-up of a protocol other than the native one: the process made ready (or, where it
/// cannot be, ended with `failStatus`) and, from now on, that protocol's reading, texts and
/// `report`. False when the command line does not have `least` to `most` arguments, which the
/// protocol then refuses.
bool startProtocol(Report report, int failStatus, int& argc, char**& argv, int least, int most);

/// Opens the three check files in the order input, output, answer; a null output is standard
/// input, a null answer an empty one.
void openChecks(const char* input, const char* output, const char* answer);

/// An interaction's set-up, which a start-up calls once the process is ready and the command
/// line is known good, before the streams open; `handOver` is the file named for the checker
/// that runs after the interactor, or null. A start-up given none starts a check.
using Interaction = void (*)(const char* handOver);

/// The start-ups of the native, kattis and testlib protocols, for a check or an interaction.
void startNativeOf(int argc, char** argv, Interaction interaction);
void startKattisOf(int argc, char** argv, Interaction interaction);
void startTestlibOf(int argc, char** argv, Interaction interaction);

/// The kattis protocol's exit status of an accepted output (and of a pass that asks for another).
constexpr int KattisAccepted = 42;

/// The path of a file in the kattis protocol's feedback folder; null in another protocol, or
/// when it does not fit.
const char* feedbackFile(const char* name);

/// A text formatted as by vprintf into a room of FormatRoom bytes, which `text` is pointed at,
/// valid until the next call: its length. One of FormatRoom bytes or more is a checker error.
size_t formatted(const unsigned char*& text, const char* format, va_list arguments);

/// The contestant's processes a cms interaction talks with at most.
constexpr int MaxCmsProcesses = 16;

/// A cms interaction's set-up, given the FIFOs of its call, two (to the interactor and from
/// it) for each of `processes`, once the process is ready and the call is known good.
using CmsInteraction = void (*)(int processes, char** fifos);

/// The cms protocol's start-up of an interaction, called as FROM_0 TO_0 [FROM_1 TO_1 ...] with
/// the test's input on standard input.
void startCmsOf(int argc, char** argv, CmsInteraction interaction);

/// The text as one line of UTF-8 that a judge reads as the checker wrote it: each control
/// character (below U+0020, U+007F to U+009F, and the line and paragraph separators U+2028 and
/// U+2029) a space, each byte that is not part of a UTF-8 character a "?" and, with `strict`,
/// each character from U+00A0 to U+00BF a "?" as well. A character that does not fit whole in
/// 255 bytes is left out.
ShortText oneLine(const ShortText& text, bool strict);

/// "Usage: ", the program's file name (argument zero from its last '/' or '\\' on; "checker"
/// without one) and `arguments`: how the protocol is called, for a call it refuses.
ShortText usageOf(const char* argumentZero, const char* arguments);

/// Closes the three streams and ends the process with `status`.
[[noreturn]] void endCheck(int status);

/// Writes the bytes to standard file 1 or 2; false when they did not all go.
bool writeStandard(int number, const ShortText& text);

/// Creates the file and writes the bytes to it; false when creating, writing or closing failed.
bool writeWholeFile(const char* name, const unsigned char* bytes, size_t count);

/// oneLine(text, strict) followed by a line feed; when that is full, its last character makes
/// room.
ShortText messageLine(const ShortText& text, bool strict);

}  // namespace checklib::detail
