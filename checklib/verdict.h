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

}  // namespace checklib
