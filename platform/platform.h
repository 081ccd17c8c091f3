// What the checker needs of the operating system: the console, the speaker, files and the
// process. Declared once, here, each with what it gives on failure. Each system, posix and
// windows, defines them in this order in three files: console_SYSTEM.cc (the console and the
// speaker), file_SYSTEM.cc (files and pipes) and process_SYSTEM.cc (programs, memory and the
// process), with shared_SYSTEM.h for what the three share; a build of the library links one
// system's. The tests and fuzz targets link the same library sources with
// tests/support/memory_platform.cc in their place, which defines them once more, in memory.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A function off the usual path of a run, never inlined into its callers. Each page a run
// touches costs it a page fault, dearer than a system call: what such a function builds (a
// message's texts, a number's digits) lives in a frame of its own, made only while it runs, so
// that the usual path's frames stay within the stack pages it touches anyway; and its code
// stays out of the loop or the path that calls it.
#define CHECKLIB_COLD_PATH [[gnu::noinline]]

namespace checklib::platform {

// Console. The report goes to standard output; a failed write is never an error. On a
// terminal each byte is shown as the character a PC screen shows for it, in the PC colours;
// anywhere else the bytes go out raw and colours and tones are nothing.

/// Makes the console ready for coloured text, before anything is shown; cannot fail. Whether
/// standard output is a terminal is decided once, at the latest when the first thing is shown.
void initConsole();

/// From now on the console is standard error, not standard output (an interactor's standard
/// output is the pipe to the contestant); cannot fail.
void useErrorConsole();

/// Sets the foreground to a colour of the 16-colour PC palette (0 to 15); the background
/// stays. A failure changes nothing.
void setTextColour(uint8_t colour);

/// Shows code page 866 bytes at once, adding nothing; what fails to go out is lost.
void writeConsole(const unsigned char* bytes, size_t count);

// Speaker.

/// Sounds a tone (on a terminal, its bell); where the console is not a screen, or the tone
/// fails, nothing.
void playTone(unsigned frequency, unsigned milliseconds);

// Files. A handle is a number so that both systems' handles fit. A name is a command-line
// argument in the one form the program keeps: its bytes as given on POSIX, UTF-8 on Windows.

/// Whether names come from UTF-16, as on Windows, where a name may hold an unpaired surrogate
/// (in its three-byte form, so that it opens the same file): a quote then shows it as "?".
extern const bool NamesFromUtf16;

using FileHandle = intptr_t;
constexpr FileHandle NoFile = -1;

/// What opening a check file came to. The system's own error is translated here, where it is
/// known, so that the library can decide who pays for a file that does not open.
enum class OpenResult : uint8_t {
  Opened,
  Missing,       // nothing of that name: no such file, a missing directory or a plain file on
                 // the way, a name too long to exist
  Unreadable,    // it exists but cannot be read: a directory, no permission
  NotWritable,   // it opens for reading but not for reading and writing
  SystemFailed,  // the system failed: out of descriptors or memory, an I/O error
};

/// Opens an existing file for reading and takes its length; with `writable`, as the native
/// protocol asks, it must open for reading and writing as well. Creates nothing. Only when
/// Opened are `file` and `size` set; the length is not examined for errors (0 where the system
/// gives none).
OpenResult openCheckFile(const char* name, FileHandle& file, int64_t& size, bool writable);

/// Records what file a check file that is not opened is, if it exists, so that createFile
/// refuses it as it refuses every check file that was opened.
void noteCheckFile(const char* name);

/// Reads up to `capacity` bytes: the count, 0 at the end of the file, -1 on a read failure.
long readFile(FileHandle file, unsigned char* buffer, size_t capacity);

/// Creates a file for writing, or empties an existing one, without waiting for anything (a
/// FIFO without a reader fails); NoFile on failure, and when the file is one of the check files
/// opened (or noted) before, by whatever name, which is then left as it was.
FileHandle createFile(const char* name);

/// Writes all the bytes; false on any failure, and when a write makes no progress.
bool writeFile(FileHandle file, const unsigned char* bytes, size_t count);

/// Closes a file; false when the system reports a failure (which may lose written data).
bool closeFile(FileHandle file);

/// The standard file 0 (input), 1 (output) or 2 (error), for readFile and writeFile as it
/// stands, a file or a pipe; never closed. NoFile for standard output or error when it was
/// closed as the process started (prepareProcess gives it the null device): what is written
/// there would reach no one, and a write that reports success would hide that. Standard input
/// closed so reads as the null device, empty.
FileHandle standardFile(int number);

/// Whether the name is a directory that exists.
bool isDirectory(const char* name);

/// Removes the file of that name (not a directory); false when it cannot.
bool removeFile(const char* name);

// Pipes to a program running beside this one: an interactor and its contestant.

/// What sending bytes to another program came to.
enum class SendResult : uint8_t {
  Sent,
  ReaderGone,  // the program has closed its end or exited: the bytes are dropped
  Failed,      // the system failed
};

/// Makes writes to `file` return rather than wait, for sendToProgram, when it is a pipe or a
/// FIFO; a file or a terminal is left as it is. Cannot fail: where it does not take, a write
/// that cannot go on waits, as it did.
void makeSendable(FileHandle file);

/// Writes all the bytes to `to`, which another program reads. While the pipe is full, what
/// that program has written to `from` is taken into `spill` (from `spilled` up to `room`; the
/// count grows), so that a program that writes before it reads is not kept waiting on its own
/// write while this one waits on it; once the room is used up, or `from` has ended, the write
/// waits alone. A reader that has gone is no failure of this program's.
SendResult sendToProgram(FileHandle to, const unsigned char* bytes, size_t count, FileHandle from,
                         unsigned char* spill, size_t room, size_t& spilled);

/// Opens the FIFO `name`, as CMS gives a manager one for each direction: for reading without
/// waiting for a writer (its reads then wait for one, as readFile's of a FIFO check file), or
/// for writing, waiting for a reader. So two programs never wait on each other's opens,
/// whichever of a pair each opens first. NoFile when the name is not a FIFO or does not open;
/// on Windows, which has no FIFOs, any file that opens so (a named pipe's client end).
FileHandle openFifo(const char* name, bool writing);

/// Makes a FIFO of that name, for checker-run's cms interactions; false on failure, and always
/// on Windows.
bool makeFifo(const char* name);

/// Opens the FIFO `name` without waiting, for checker-run's relay of a cms interaction: for
/// reading at once, with reads that do not wait; for writing only once a program has it open
/// for reading, NoFile until then (ask again). NoFile on failure, and always on Windows.
FileHandle openFifoNow(const char* name, bool writing);

// Programs this one starts and watches: checker-run's solution and checker.

using ProgramHandle = intptr_t;
constexpr ProgramHandle NoProgram = -1;

/// How a program ended: its exit status, or the signal (POSIX) or exception code (Windows)
/// that ended it.
struct ProgramEnd {
  bool crashed;
  long code;
  bool brokenPipe;  // ended by a write to a pipe whose reader had gone (SIGPIPE); never on
                    // Windows, where such a write fails and the program goes on
};

/// Makes a pipe whose ends no program started later holds unless it is given one; false on
/// failure.
bool makePipe(FileHandle& readEnd, FileHandle& writeEnd);

/// Opens a file for reading, or creates it for writing, for a program started later; NoFile on
/// failure.
FileHandle openForProgram(const char* name, bool writing);

/// Starts the program `arguments[0]` (looked up on PATH when it has no separator) with the
/// arguments up to a null one, and `input`, `output` and `error` as its standard files;
/// NoProgram when it cannot start.
ProgramHandle startProgram(char* const* arguments, FileHandle input, FileHandle output,
                           FileHandle error);

/// Waits up to `milliseconds` (0: does not wait, -1: no limit) for one of the programs to end:
/// its index, with `end` set and its handle made NoProgram, so that it is asked after no more;
/// -1 when none has ended in that time. NoProgram entries are skipped.
int waitPrograms(ProgramHandle* programs, int count, long milliseconds, ProgramEnd& end);

/// Ends the program at once, if it runs.
void stopProgram(ProgramHandle program);

/// Writes what fits of the bytes without waiting: their count, 0 when the pipe is full, -1 when
/// its reader has gone or on a failure. `file` is made sendable (makeSendable) first.
long writeSome(FileHandle file, const unsigned char* bytes, size_t count);

/// Waits up to `milliseconds` for one of the pipes to have bytes to read, or its writer to have
/// gone: a bit (1 << i) for each such pipe, 0 when none came in that time. NoFile entries are
/// skipped.
unsigned waitReadable(const FileHandle* files, int count, long milliseconds);

/// Microseconds on a clock that only goes forward.
int64_t clockMicroseconds();

/// Makes a new empty folder for a run's files under the system's folder for temporary files,
/// its name into `path` (`capacity` bytes with the NUL); false on failure.
bool makeWorkFolder(char* path, size_t capacity);

/// Removes the files in the folder, and the folder; what cannot be removed stays.
void removeWorkFolder(const char* path);

/// The names in the folder but "." and "..", each with its NUL, one after another into `names`
/// (`capacity` bytes): their count, -1 when the folder cannot be read or they do not fit.
int listFolder(const char* path, char* names, size_t capacity);

// Memory.

/// Asks the system to back [data, data + bytes), a large array about to be filled, by large
/// pages where it can: a page fault for every 4 KiB of 100 MB costs more than reading the
/// numbers that fill them. Where it cannot, nothing happens.
void adviseLargeArray(void* data, size_t bytes);

// Process.

/// Makes the process ready for a check, before any file is opened or anything is written: a
/// write to a closed pipe or beyond a file-size limit then fails instead of ending the process,
/// and each of the standard descriptors 0, 1 and 2 that is closed gets the null device, so
/// that no file the checker opens takes its number (and a name such as /dev/stdout names no
/// check file). False when a closed descriptor cannot be given the null device.
bool prepareProcess();

/// The program's arguments in the one form names have inside it: on POSIX as given; on
/// Windows the UTF-16 command line, split as the C runtime splits it, each argument in UTF-8
/// (an unpaired surrogate keeps its three-byte form, so a name goes back to the same UTF-16).
/// Leaves both as they were when the system cannot give them.
void commandLine(int& argc, char**& argv);

/// Ends the process with the low 8 bits of `status` as its exit status, printing nothing
/// (on a terminal whose colour was changed, it gives back the default foreground). Never
/// returns, whatever happens.
[[noreturn]] void endProcess(int status);

}  // namespace checklib::platform
