// Files and the pipes to a program running beside this one, on Windows.
#include "platform/platform.h"

#include <string.h>
#include <windows.h>

#include "checklib/utf8.h"
#include "platform/shared_windows.h"

namespace checklib::platform {

// Writes every byte, across partial writes (a pipe may take fewer than it is given).
bool writeAll(HANDLE handle, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    DWORD chunk = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
    DWORD written = 0;
    if (!WriteFile(handle, bytes, chunk, &written, nullptr) || written == 0) return false;
    bytes += written;
    count -= written;
  }
  return true;
}

// Files
//
// Names are UTF-8 inside the program and become UTF-16 only for the wide file API.

const bool NamesFromUtf16 = true;

// The UTF-16 of a UTF-8 name, as the arguments were made: a three-byte surrogate becomes that
// surrogate; a byte that begins no sequence, or a sequence cut short, becomes U+FFFD. False
// when it does not fit. Looser than the strict decoder that quoting uses, on purpose: a name
// that holds an unpaired surrogate came from the UTF-16 command line in its three-byte form,
// and must open the same file.
bool toUtf16(const char* name, wchar_t* out, size_t capacity) {
  const auto* s = reinterpret_cast<const unsigned char*>(name);
  size_t n = 0;
  while (*s != 0) {
    unsigned lead = *s++;
    int more = 0;
    uint32_t c = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      c = lead & 0x07;
    } else if (lead >= 0x80) {
      c = 0xFFFD;
    }
    for (; more > 0; --more, ++s) {
      if ((*s & 0xC0) != 0x80) break;
      c = c << 6 | (*s & 0x3F);
    }
    if (more > 0 || c > 0x10FFFF) c = 0xFFFD;
    if (n + 2 >= capacity) return false;
    if (c >= 0x10000) {
      out[n++] = static_cast<wchar_t>(0xD800 | (c - 0x10000) >> 10);
      out[n++] = static_cast<wchar_t>(0xDC00 | (c & 0x3FF));
    } else {
      out[n++] = static_cast<wchar_t>(c);
    }
  }
  out[n] = 0;
  return true;
}

// The UTF-8 of a UTF-16 string into `out`, with its NUL; the end. An unpaired surrogate keeps
// its three-byte form, so the name goes back to the same UTF-16.
char* toUtf8(const wchar_t* in, char* out) {
  for (; *in != 0; ++in) {
    uint32_t c = *in;
    if (c >= 0xD800 && c < 0xDC00 && in[1] >= 0xDC00 && in[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (*++in - 0xDC00);
    }
    out = reinterpret_cast<char*>(appendUtf8(reinterpret_cast<unsigned char*>(out), c));
  }
  *out++ = 0;
  return out;
}

namespace {

// The room in front of a full path for the \\?\UNC that a network path \\server\share gains
// (sharing its first \).
constexpr DWORD PrefixRoom = 6;

wchar_t givenPath[LongestPath + 1];
wchar_t fullPath[PrefixRoom + LongestPath + 1];

}  // namespace

// The name for the wide file API: as given where its full path fits the plain form, otherwise
// the \\?\ form of its full path, which takes a path of any length. nullptr when the name is
// too long for either.
const wchar_t* widePath(const char* name) {
  if (!toUtf16(name, givenPath, LongestPath + 1)) return nullptr;
  // The full path is written behind room for the prefix, which then goes in front of it.
  wchar_t* full = fullPath + PrefixRoom;
  DWORD length = GetFullPathNameW(givenPath, LongestPath + 1, full, nullptr);
  if (length < MAX_PATH || length > LongestPath) return givenPath;
  if (full[0] != L'\\' || full[1] != L'\\') {
    memcpy(full - 4, L"\\\\?\\", 4 * sizeof(wchar_t));  // C:\dir\name
    return full - 4;
  }
  if (full[2] == L'?' || full[2] == L'.') return givenPath;  // already \\?\, or a device
  memcpy(full - 6, L"\\\\?\\UNC", 7 * sizeof(wchar_t));  // \\server\share: its first \ stays
  return full - 6;
}

namespace {

// What a failed open's error says of the name.
OpenResult failureOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:  // a name that cannot exist, such as one of 256 characters
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return OpenResult::Missing;
    // It exists, and the open was refused: for writing only (a read-only file or medium),
    // which a read-only open then tells, or for reading as well (no permission, a directory,
    // a link that cannot be followed).
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return OpenResult::Unreadable;
    default:  // out of handles or memory, another program's lock, an I/O error
      return OpenResult::SystemFailed;
  }
}

// The check files opened (or noted) so far, by volume and file index, so that the result file
// is never one of them. A run has three at most; a process that opens more lets the oldest go.
struct CheckFile {
  bool known;
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
};
constexpr int CheckFileCount = 8;
CheckFile checkFiles[CheckFileCount];
int nextCheckFile;

void record(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return;  // a pipe or a device
  checkFiles[nextCheckFile] = {true, info.dwVolumeSerialNumber, info.nFileIndexHigh,
                               info.nFileIndexLow};
  nextCheckFile = (nextCheckFile + 1) % CheckFileCount;
}

bool isCheckFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return false;
  for (const CheckFile& entry : checkFiles) {
    if (entry.known && entry.volume == info.dwVolumeSerialNumber &&
        entry.indexHigh == info.nFileIndexHigh && entry.indexLow == info.nFileIndexLow) {
      return true;
    }
  }
  return false;
}

HANDLE openExisting(const wchar_t* path, DWORD access) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open, as it must not.
  return CreateFileW(path, access, ShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                     nullptr);
}

}  // namespace

OpenResult openCheckFile(const char* name, FileHandle& file, int64_t& size, bool writable) {
  const wchar_t* path = widePath(name);
  if (path == nullptr) return OpenResult::Missing;
  if (!writable) {
    HANDLE handle = openExisting(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE) return failureOf(GetLastError());
    LARGE_INTEGER length;
    size = GetFileSizeEx(handle, &length) ? static_cast<int64_t>(length.QuadPart) : 0;
    record(handle);
    file = reinterpret_cast<FileHandle>(handle);
    return OpenResult::Opened;
  }
  // A file on disk is read through the read-write open that takes its length: one open in
  // place of two.
  HANDLE handle = openExisting(path, GENERIC_READ | GENERIC_WRITE);
  if (handle != INVALID_HANDLE_VALUE) {
    LARGE_INTEGER length;
    size = GetFileSizeEx(handle, &length) ? static_cast<int64_t>(length.QuadPart) : 0;
    DWORD type = GetFileType(handle);
    // A pipe is read through this open as well: its end is its server's leaving, whoever else
    // may write, and a second open would find its instance taken. A device is read through a
    // read-only open of its own.
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
      CloseHandle(handle);
      handle = openExisting(path, GENERIC_READ);
      if (handle == INVALID_HANDLE_VALUE) return failureOf(GetLastError());
    }
    record(handle);
    file = reinterpret_cast<FileHandle>(handle);
    return OpenResult::Opened;
  }
  OpenResult failure = failureOf(GetLastError());
  if (failure != OpenResult::Unreadable) return failure;
  // It exists: whether it opens for reading tells a file that cannot be read from one that
  // cannot be written.
  handle = openExisting(path, GENERIC_READ);
  if (handle == INVALID_HANDLE_VALUE) return failureOf(GetLastError());
  CloseHandle(handle);
  return OpenResult::NotWritable;
}

void noteCheckFile(const char* name) {
  const wchar_t* path = widePath(name);
  if (path == nullptr) return;
  // No access asked: what the file is, nothing more.
  HANDLE handle = CreateFileW(path, 0, ShareAll, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  record(handle);
  CloseHandle(handle);
}

long readFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  // long has 32 bits here.
  DWORD chunk = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(capacity);
  DWORD count = 0;
  if (ReadFile(handleOf(file), buffer, chunk, &count, nullptr)) return static_cast<long>(count);
  // A pipe whose writer has closed or disconnected its end has ended.
  DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) return 0;
  return error == ERROR_MORE_DATA ? static_cast<long>(count) : -1;  // a message read in parts
}

FileHandle createFile(const char* name) {
  // A named pipe without a free instance fails at once rather than wait. The file is emptied
  // only once it is known to be none of the check files, whatever name it has here.
  const wchar_t* path = widePath(name);
  if (path == nullptr) return NoFile;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return NoFile;
  bool usable = !isCheckFile(file) &&
                (GetFileType(file) != FILE_TYPE_DISK || SetEndOfFile(file) != 0);
  if (!usable) {
    CloseHandle(file);
    return NoFile;
  }
  return reinterpret_cast<FileHandle>(file);
}

bool writeFile(FileHandle file, const unsigned char* bytes, size_t count) {
  return writeAll(handleOf(file), bytes, count);
}

bool closeFile(FileHandle file) { return CloseHandle(handleOf(file)) != 0; }

FileHandle standardFile(int number) {
  static const DWORD names[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  // A process started without the handle has it null: no file, as a closed one is.
  HANDLE handle = GetStdHandle(names[number]);
  return handle == nullptr ? NoFile : reinterpret_cast<FileHandle>(handle);
}

bool isDirectory(const char* name) {
  const wchar_t* path = widePath(name);
  if (path == nullptr) return false;
  DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool removeFile(const char* name) {
  const wchar_t* path = widePath(name);
  return path != nullptr && DeleteFileW(path) != 0;
}

// Pipes to a program running beside this one
//
// An anonymous pipe is a named pipe, and in its no-wait mode a write returns at once. Nothing
// tells when a full pipe has room again, so a write that took nothing tries again after a
// millisecond.

void makeSendable(FileHandle file) {
  HANDLE handle = handleOf(file);
  if (GetFileType(handle) != FILE_TYPE_PIPE) return;
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  (void)SetNamedPipeHandleState(handle, &mode, nullptr, nullptr);
}

bool writeWhatFits(HANDLE handle, const unsigned char* bytes, size_t count, DWORD& written) {
  DWORD chunk = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
  for (;;) {
    written = 0;
    if (!WriteFile(handle, bytes, chunk, &written, nullptr)) return false;
    // Windows takes what fits; wine takes a no-wait write whole or not at all, so a write
    // longer than the room left would never go, however often it were tried.
    if (written > 0 || chunk <= 1) return true;
    chunk /= 2;
  }
}

SendResult sendToProgram(FileHandle to, const unsigned char* bytes, size_t count, FileHandle from,
                         unsigned char* spill, size_t room, size_t& spilled) {
  HANDLE out = handleOf(to), in = handleOf(from);
  bool taking = GetFileType(in) == FILE_TYPE_PIPE;
  while (count > 0) {
    DWORD written = 0;
    if (!writeWhatFits(out, bytes, count, written)) {
      DWORD error = GetLastError();
      if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
          error == ERROR_PIPE_NOT_CONNECTED) {
        return SendResult::ReaderGone;
      }
      return SendResult::Failed;
    }
    bytes += written;
    count -= written;
    if (written > 0) continue;
    DWORD ready = 0;
    taking = taking && spilled < room && PeekNamedPipe(in, nullptr, 0, nullptr, &ready, nullptr);
    if (taking && ready > 0) {
      DWORD want = room - spilled < ready ? static_cast<DWORD>(room - spilled) : ready;
      DWORD got = 0;
      if (!ReadFile(in, spill + spilled, want, &got, nullptr)) taking = false;
      spilled += got;
    } else {
      Sleep(1);
    }
  }
  return SendResult::Sent;
}

FileHandle openFifo(const char* name, bool writing) {
  const wchar_t* path = widePath(name);
  if (path == nullptr) return NoFile;
  HANDLE file = CreateFileW(path, writing ? GENERIC_WRITE : GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(file);
}

bool makeFifo(const char*) { return false; }

FileHandle openFifoNow(const char*, bool) { return NoFile; }
}  // namespace checklib::platform
