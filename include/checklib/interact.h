// Interactors: programs that talk with the contestant's program, query by query, and then give
// the verdict as a checker does. The contestant's output is outputStream, read with the reads
// of read.h in the output's role (a malformed token is a wrong format, a value out of range a
// wrong answer, the output's end a wrong format); the test's input and the jury's answer are
// inputStream and answerStream, as in a checker; what goes to the contestant is sent with
// send and sendf; the verdict is finishCheck or finishScore.
//
// What a setter never has to do: flush. What is sent is flushed before every read from the
// contestant that has to wait for its bytes, and at the verdict. A read takes what the pipe
// has and returns once its token has ended (with a blank); it never waits for more. A
// contestant that has stopped reading cannot stall the interactor: while a send waits, what
// the contestant writes is taken, up to SpillRoom bytes, so that a contestant that writes
// before it reads runs on to its own verdict or time limit. A contestant that has left (closed
// its input or output, exited, crashed) is its own fault: sends to it are dropped, and the
// next read meets the end of its output. In the cms protocol the contestant may run as several
// processes, each with its own pipes, and the interactor talks with one at a time (talkTo).
#pragma once

#include <stddef.h>

#include "checklib/stream.h"
#include "checklib/verdict.h"

namespace checklib {

namespace detail {
// The interaction's start-up of each protocol; startInteraction is the one the build chose.
void startNativeInteraction(int argc, char** argv);
void startKattisInteraction(int argc, char** argv);
void startTestlibInteraction(int argc, char** argv);
void startCmsInteraction(int argc, char** argv);
}  // namespace detail

/// Bytes of the contestant's output taken at most while one send waits for it to read.
constexpr size_t SpillRoom = size_t{256} * 1024;

/// Bytes that one sendf or handOverf formats at most.
constexpr size_t FormatRoom = size_t{64} * 1024;

/// Makes the process ready, reads the command line of the protocol the build chose (as for
/// startUp in stream.h) and opens the streams; the contestant is on standard input and output
/// but in the cms protocol.
///   native:  INPUT OUTPUT [ANSWER [RESULT]]; the report on standard error, as a checker's.
///   kattis:  INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...]; 42 or 43 and judgemessage.txt.
///   testlib: INPUT OUTPUT [ANSWER [RESULT [-appes]]]; as testlib's checkers.
///   cms:     FROM_0 TO_0 [FROM_1 TO_1 ...] < INPUT (CMS's Communication managers): a pair of
///            FIFOs for each of the contestant's processes, the first from it and the second to
///            it, opened so that neither program waits for the other whichever of its pair the
///            contestant opens first; the test's input on standard input and no answer; the
///            score (0.0 to 1.0) on standard output and the message on standard error. Every
///            FIFO is opened before startInteraction returns; the interaction begins with the
///            first process (see talkTo). A FIFO that does not open is a checker error (status
///            1). A process that never opens its FIFOs keeps startInteraction waiting, as it
///            cannot be told from one that is slow to start, until the judge's time limit.
/// OUTPUT is created empty, for what the interactor hands over to the checker that runs after
/// it (handOverf). A call of the wrong form, or an input or answer that cannot be read, is the
/// protocol's checker error. The contestant's first byte is not waited for until a read needs
/// it, so the interactor may send first.
inline void startInteraction(int argc, char** argv) {
#if defined(CHECKLIB_PROTOCOL_KATTIS)
  detail::startKattisInteraction(argc, argv);
#elif defined(CHECKLIB_PROTOCOL_TESTLIB)
  detail::startTestlibInteraction(argc, argv);
#elif defined(CHECKLIB_PROTOCOL_CMS)
  detail::startCmsInteraction(argc, argv);
#else
  detail::startNativeInteraction(argc, argv);
#endif
}

/// How many processes the contestant has: in the cms protocol one for each pair of FIFOs of the
/// call (CMS's "number of processes"), in the other protocols 1. Valid once startInteraction
/// has returned.
int contestantProcesses();

/// From now on what is sent goes to the contestant's process `process` (from 0 to
/// contestantProcesses() − 1), and outputStream reads what that process writes. What was sent
/// to the process talked to before goes to it first; what of its output was fetched and not
/// yet read stays for it, with its place (line, column, tokens), until it is talked to again.
/// Each process's output ends on its own. The verdict flushes and closes the pipes to every
/// process; finishCheck's look for output left over (with Ok) is at the process talked to
/// last. A number outside that range is a checker error.
void talkTo(int process);

/// Sends the bytes to the contestant. They are held until a read waits for the contestant or
/// the verdict; a failure of the system is a checker error.
void sendBytes(const void* bytes, size_t count);

/// Sends the text up to its NUL.
void send(const char* text);

/// Sends a text formatted as by printf (through vsnprintf); one longer than FormatRoom − 1
/// bytes is a checker error.
CHECKLIB_PRINTF(1, 2) void sendf(const char* format, ...);

/// Writes a text formatted as by printf to OUTPUT, for the checker that runs after the
/// interactor (native and testlib); in the kattis protocol, which has no such checker, nothing.
/// A failure to write it is a checker error.
CHECKLIB_PRINTF(1, 2) void handOverf(const char* format, ...);

}  // namespace checklib
