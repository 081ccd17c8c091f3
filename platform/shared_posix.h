// What the POSIX platform files share, and nothing else sees: the one write of every byte,
// the console that the process's end gives its colour back on, and the standard descriptors
// found closed at the start. The console and speaker are console_posix.cc, files and pipes
// file_posix.cc, programs, memory and the process process_posix.cc.
#pragma once

#include <stddef.h>

namespace checklib::platform {

/// Writes every byte, across partial writes and interrupted calls; false on a failure, and
/// when a write takes nothing (file_posix.cc).
bool writeAll(int fd, const unsigned char* bytes, size_t count);

/// The console's descriptor, 1 or 2 (useErrorConsole), and whether a colour was set on it
/// (console_posix.cc).
extern int consoleFile;
extern bool colourChanged;

/// The standard descriptors that prepareProcess found closed (process_posix.cc).
extern bool closedAtStart[3];

}  // namespace checklib::platform
