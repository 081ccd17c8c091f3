// Finishing the check: the verdict on the console, in the result file and as the exit status.
#pragma once

#include <stdint.h>

#include "checklib/text.h"

namespace checklib {

/// A verdict code. 3 and 4 are no verdict; 6 and every other value are partial credit.
using VerdictCode = int8_t;

constexpr VerdictCode Ok = 0;
constexpr VerdictCode WrongAnswer = 1;
constexpr VerdictCode WrongFormat = 2;
constexpr VerdictCode CheckerError = 5;
constexpr VerdictCode PartiallyCorrect = 6;

/// Exit status once the result file holds the verdict. Without a result file the status is
/// the verdict code's low 8 bits; a checker error always ends with CheckerError.
constexpr int ExitResultWritten = 0;

/// Makes the console ready for the coloured report; a checker calls it first of all.
void initConsole();

/// Reports the verdict, writes the result file if one is named, closes the streams and ends
/// the process. `Ok` becomes a wrong format when more than blanks is left in the output.
[[noreturn]] void finishCheck(VerdictCode code, ShortText comment);

/// finishCheck with a comment formatted as by printf (through the C library's vsnprintf: %d,
/// %lld, %u, %s, %c, %f, %.3f, %g, %e and the rest); the first 255 bytes of the formatted
/// text are kept.
[[noreturn]] CHECKLIB_PRINTF(2, 3) void finishCheckf(VerdictCode code, const char* format, ...);

/// The most points the native verdict code carries as they are: partial credit is the code
/// 6 + points, at most 127.
constexpr int64_t MaxPoints = 121;

/// Ends the check with `points` out of `maximum`: all of them as Ok, fewer as partial credit.
/// As with Ok, more than blanks left in the output makes it a wrong format instead. The native
/// protocol shows partial credit as "PC" and the number (none for 0), the code
/// PartiallyCorrect + that number: the points themselves for a maximum up to MaxPoints, else
/// 100 · points / maximum rounded down, so that fewer than all points never show as 100. The
/// other protocols report the points out of `maximum` as their judges take them, all of them
/// included. Points outside 0..maximum or a maximum below 1 are a checker error naming the
/// values.
[[noreturn]] void finishScore(int64_t points, int64_t maximum, ShortText comment);

/// finishScore with a comment formatted as finishCheckf formats it.
[[noreturn]] CHECKLIB_PRINTF(3, 4) void finishScoref(int64_t points, int64_t maximum,
                                                    const char* format, ...);

}  // namespace checklib
