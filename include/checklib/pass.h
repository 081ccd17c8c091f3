// Multi-pass problems, in the kattis protocol (the problem package format's multi-pass type):
// a checker or interactor that accepts a pass may ask for another one. It writes the next
// pass's input with nextPassf, which goes to nextpass.in in the feedback folder, and ends with
// finishPass (status 42). The judge then runs the contestant's program again, with nextpass.in
// as the test's input of the new pass (the contestant's input, and INPUT of the checker or
// interactor), each within the time and memory limits anew, and calls the checker or
// interactor once more; nextpass.in is taken away before that pass, and every other file of the
// feedback folder stays from pass to pass. A pass that ends with finishCheck is the last one:
// its verdict is the test's, and what nextPassf wrote is taken away (the judge takes a
// nextpass.in left beside a verdict for its own error). The judge allows a fixed number of
// passes (the problem's limits.validation_passes, 2 unless it says otherwise); asking for a pass
// beyond them is a judge error.
#pragma once

#include "checklib/interact.h"
#include "checklib/verdict.h"

namespace checklib {

/// Appends a text formatted as by printf (at most FormatRoom − 1 bytes, as sendf) to the next
/// pass's input, which the first call creates empty. Outside the kattis protocol, or when the
/// file cannot be written, a checker error.
CHECKLIB_PRINTF(1, 2) void nextPassf(const char* format, ...);

/// Ends this pass as accepted and asks for another: what is due goes to the contestant (in an
/// interaction), the next pass's input is closed (created empty if nextPassf never wrote) and
/// the process ends with 42. Output left beyond blanks is a wrong format, as for finishCheck
/// with Ok, and ends the test; outside the kattis protocol a checker error.
[[noreturn]] void finishPass();

}  // namespace checklib
