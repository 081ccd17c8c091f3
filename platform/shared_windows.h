// What the Windows platform files share, and nothing else sees: the one write of every byte
// and the one write of what a pipe takes now, names in UTF-16 for the wide API and back, and
// the console that the process's end gives its colours back on. The console and speaker are
// console_windows.cc, files and pipes file_windows.cc, programs, memory and the process
// process_windows.cc.
#pragma once

#include <stddef.h>
#include <wchar.h>
#include <windows.h>

#include "platform/platform.h"

namespace checklib::platform {

/// Writes every byte, across partial writes (a pipe may take fewer than it is given); false on
/// a failure (file_windows.cc).
bool writeAll(HANDLE handle, const unsigned char* bytes, size_t count);

/// Writes what a pipe made sendable (makeSendable) takes now, in `written`, 0 when it is full;
/// any other file takes all. False on a failure, the system's error then the last
/// (file_windows.cc).
bool writeWhatFits(HANDLE handle, const unsigned char* bytes, size_t count, DWORD& written);

inline HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

/// What every open lets others do: read, write and delete the file, so that a judge that still
/// has a file open is no bar.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// The longest path the system takes, in UTF-16 units.
constexpr DWORD LongestPath = 32767;

// Names between the program's UTF-8 and the wide API's UTF-16 (file_windows.cc, which tells how).
bool toUtf16(const char* name, wchar_t* out, size_t capacity);
char* toUtf8(const wchar_t* in, char* out);
const wchar_t* widePath(const char* name);

/// The console's handle, its colours as found, and whether a colour was set on it
/// (console_windows.cc).
extern HANDLE standardOutput;
extern WORD startAttributes;
extern bool colourChanged;

}  // namespace checklib::platform
