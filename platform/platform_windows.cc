// The platform operations on Windows.
#include "platform/platform.h"

#include <windows.h>

#include "platform/cp866.h"

namespace platform {

namespace {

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

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

// Console
//
// Off a console the report is the raw code page 866 bytes, as a judge expects them. On a
// console each byte is written in UTF-16 as the character a PC screen shows for it, and the
// colours are console attributes, whose 16 foreground colours are the PC palette itself.

namespace {

HANDLE standardOutput;
bool onConsole;
WORD startAttributes = 7;  // light grey on black, where the console cannot tell its own
bool colourChanged;

constexpr WORD ForegroundBits = 0x000F;
constexpr WORD BackgroundBits = 0x00F0;

}  // namespace

void initConsole() {
  standardOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode;
  onConsole = GetConsoleMode(standardOutput, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (onConsole && GetConsoleScreenBufferInfo(standardOutput, &info)) {
    startAttributes = info.wAttributes;
  }
}

void setTextColour(uint8_t colour) {
  if (!onConsole) return;
  WORD attributes = (startAttributes & BackgroundBits) | (colour & ForegroundBits);
  (void)SetConsoleTextAttribute(standardOutput, attributes);
  colourChanged = true;
}

void writeConsole(const unsigned char* bytes, size_t count) {
  if (!onConsole) {
    (void)writeAll(standardOutput, bytes, count);
    return;
  }
  // The console's processed output gives 7, 8, 10 and 13 their meaning; every other byte is
  // its picture. A text is at most 255 bytes, so it goes out in one write; a longer one in several.
  wchar_t text[255];
  while (count > 0) {
    DWORD n = count < 255 ? static_cast<DWORD>(count) : 255;
    for (DWORD i = 0; i < n; ++i) text[i] = static_cast<wchar_t>(PcScreenCharacters[bytes[i]]);
    DWORD written;
    (void)WriteConsoleW(standardOutput, text, n, &written, nullptr);
    bytes += n;
    count -= n;
  }
}

// Speaker

void playTone(unsigned frequency, unsigned milliseconds) { (void)Beep(frequency, milliseconds); }

// Files
//
// Every open lets others read, write and delete the file, so that the probe's read-write open
// succeeds while the reading open holds it, and a judge that still has a file open is no bar.

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

FileHandle openForReading(const char* name) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory does not open, as it must not.
  HANDLE file = CreateFileA(name, GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  return file == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(file);
}

bool probeFileSize(const char* name, int64_t& size) {
  HANDLE file = CreateFileA(name, GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER length;
  size = GetFileSizeEx(file, &length) ? static_cast<int64_t>(length.QuadPart) : 0;
  CloseHandle(file);
  return true;
}

long readFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  // long has 32 bits here.
  DWORD chunk = capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(capacity);
  DWORD count = 0;
  if (!ReadFile(handleOf(file), buffer, chunk, &count, nullptr)) return -1;
  return static_cast<long>(count);
}

FileHandle createFile(const char* name) {
  HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(file);
}

bool writeFile(FileHandle file, const unsigned char* bytes, size_t count) {
  return writeAll(handleOf(file), bytes, count);
}

bool closeFile(FileHandle file) { return CloseHandle(handleOf(file)) != 0; }

// Process

void endProcess(int status) {
  // The prompt after the run must come back in the console's own colours.
  if (colourChanged) (void)SetConsoleTextAttribute(standardOutput, startAttributes);
  ExitProcess(static_cast<UINT>(status & 0xFF));
}

}  // namespace platform
