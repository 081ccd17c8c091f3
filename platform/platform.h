// What the checker needs of the operating system: the console, the speaker,
// files and the end of the process. One implementation file per system.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace platform {

// Console. The report goes to standard output; a failed write is never an error. On a
// terminal each byte is shown as the character a PC screen shows for it, in the PC colours;
// anywhere else the bytes go out raw and colours and tones are nothing.

/// Makes the console ready for coloured text, before anything is shown. Whether standard
/// output is a terminal is decided once, at the latest when the first thing is shown.
void initConsole();

/// Sets the foreground to a colour of the 16-colour PC palette (0 to 15); the background stays.
void setTextColour(uint8_t colour);

/// Shows code page 866 bytes at once, adding nothing.
void writeConsole(const unsigned char* bytes, size_t count);

// Speaker.

/// Sounds a tone (on a terminal, its bell); where the console is not a screen, nothing.
void playTone(unsigned frequency, unsigned milliseconds);

// Files. A handle is a number so that both systems' handles fit.

using FileHandle = intptr_t;
constexpr FileHandle NoFile = -1;

/// Opens an existing file for reading only; NoFile when it cannot be, or is a directory.
FileHandle openForReading(const char* name);

/// Opens an existing file for reading and writing, without creating it, takes its length
/// and closes it again. False when the open fails; the length is not examined for errors.
bool probeFileSize(const char* name, int64_t& size);

/// Reads up to `capacity` bytes: the count, 0 at the end of the file, -1 on a read failure.
long readFile(FileHandle file, unsigned char* buffer, size_t capacity);

/// Creates a file for writing, or empties an existing one; NoFile on failure.
FileHandle createFile(const char* name);

/// Writes all the bytes; false on any failure.
bool writeFile(FileHandle file, const unsigned char* bytes, size_t count);

/// Closes a file; false when the system reports a failure (which may lose written data).
bool closeFile(FileHandle file);

// Process.

/// Ends the process with the low 8 bits of `status` as its exit status, printing nothing
/// (on a terminal whose colour was changed, it gives back the default foreground).
[[noreturn]] void endProcess(int status);

}  // namespace platform
