// The programs this one starts and watches, memory and the process, on Windows.
#include "platform/platform.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

#include "platform/shared_windows.h"

// The C runtime's own split of the command line, as for main, in UTF-16.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expandWildcards, int* newMode);

namespace checklib::platform {

// Programs this one starts and watches
//
// Every handle this program makes is not inherited; a program started is given its three
// standard handles as inheritable copies, made for it and closed once it has started.

bool makePipe(FileHandle& readEnd, FileHandle& writeEnd) {
  HANDLE in = nullptr, out = nullptr;
  if (!CreatePipe(&in, &out, nullptr, 0)) return false;
  readEnd = reinterpret_cast<FileHandle>(in);
  writeEnd = reinterpret_cast<FileHandle>(out);
  return true;
}

FileHandle openForProgram(const char* name, bool writing) {
  const wchar_t* path = widePath(name);
  if (path == nullptr) return NoFile;
  HANDLE file = CreateFileW(path, writing ? GENERIC_WRITE : GENERIC_READ, ShareAll, nullptr,
                            writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  return file == INVALID_HANDLE_VALUE ? NoFile : reinterpret_cast<FileHandle>(file);
}

namespace {

// Appends an argument to a command line as the C runtime splits it again: in quotes when it
// is empty or holds a blank or a quote, each quote and the backslashes before it escaped.
wchar_t* appendArgument(wchar_t* end, const wchar_t* argument) {
  bool quoted = *argument == L'\0' || wcspbrk(argument, L" \t\"") != nullptr;
  if (quoted) *end++ = L'"';
  size_t backslashes = 0;
  for (const wchar_t* c = argument; *c != L'\0'; ++c) {
    if (*c == L'\\') {
      ++backslashes;
    } else {
      if (*c == L'"') {
        for (size_t i = 0; i <= backslashes; ++i) *end++ = L'\\';
      }
      backslashes = 0;
    }
    *end++ = *c;
  }
  if (quoted) {
    for (size_t i = 0; i < backslashes; ++i) *end++ = L'\\';
    *end++ = L'"';
  }
  return end;
}

HANDLE inheritable(FileHandle file) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), handleOf(file), GetCurrentProcess(), &copy, 0, TRUE,
                       DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

}  // namespace

ProgramHandle startProgram(char* const* arguments, FileHandle input, FileHandle output,
                           FileHandle error) {
  // Each UTF-8 byte is at most one UTF-16 unit; each argument may double in quoting.
  static wchar_t line[LongestPath + 1];
  static wchar_t argument[LongestPath + 1];
  wchar_t* end = line;
  for (char* const* a = arguments; *a != nullptr; ++a) {
    if (!toUtf16(*a, argument, LongestPath / 2) ||
        static_cast<size_t>(end - line) + 2 * wcslen(argument) + 4 > LongestPath) {
      return NoProgram;
    }
    if (end != line) *end++ = L' ';
    end = appendArgument(end, argument);
  }
  *end = L'\0';
  STARTUPINFOW start;
  memset(&start, 0, sizeof start);
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = inheritable(input);
  start.hStdOutput = inheritable(output);
  start.hStdError = inheritable(error);
  PROCESS_INFORMATION process;
  bool started = start.hStdInput != nullptr && start.hStdOutput != nullptr &&
                 start.hStdError != nullptr &&
                 CreateProcessW(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                                &process);
  const HANDLE copies[] = {start.hStdInput, start.hStdOutput, start.hStdError};
  for (HANDLE copy : copies) {
    if (copy != nullptr) CloseHandle(copy);
  }
  if (!started) return NoProgram;
  CloseHandle(process.hThread);
  return reinterpret_cast<ProgramHandle>(process.hProcess);
}

int waitPrograms(ProgramHandle* programs, int count, long milliseconds, ProgramEnd& end) {
  HANDLE handles[MAXIMUM_WAIT_OBJECTS];
  int indices[MAXIMUM_WAIT_OBJECTS];
  DWORD asked = 0;
  for (int i = 0; i < count && asked < MAXIMUM_WAIT_OBJECTS; ++i) {
    if (programs[i] == NoProgram) continue;
    handles[asked] = reinterpret_cast<HANDLE>(programs[i]);
    indices[asked++] = i;
  }
  if (asked == 0) return -1;
  DWORD result = WaitForMultipleObjects(asked, handles, FALSE,
                                        milliseconds < 0 ? INFINITE
                                                         : static_cast<DWORD>(milliseconds));
  if (result >= WAIT_OBJECT_0 + asked) return -1;
  int i = indices[result - WAIT_OBJECT_0];
  DWORD code = 0;
  if (!GetExitCodeProcess(handles[result - WAIT_OBJECT_0], &code)) code = 0xFFFFFFFF;
  // An exception ends a program with its code, all of them from 0xC0000000 on.
  end.crashed = code >= 0xC0000000;
  end.code = static_cast<long>(code);
  end.brokenPipe = false;
  CloseHandle(handles[result - WAIT_OBJECT_0]);
  programs[i] = NoProgram;
  return i;
}

void stopProgram(ProgramHandle program) {
  if (program != NoProgram) (void)TerminateProcess(reinterpret_cast<HANDLE>(program), 1);
}

long writeSome(FileHandle file, const unsigned char* bytes, size_t count) {
  DWORD written = 0;
  if (!writeWhatFits(handleOf(file), bytes, count, written)) return -1;
  return static_cast<long>(written);
}

unsigned waitReadable(const FileHandle* files, int count, long milliseconds) {
  // A pipe has no wait for bytes that leaves them unread: it is asked every millisecond.
  for (long waited = 0;; ++waited) {
    unsigned mask = 0;
    for (int i = 0; i < count && i < 32; ++i) {
      if (files[i] == NoFile) continue;
      DWORD ready = 0;
      if (!PeekNamedPipe(handleOf(files[i]), nullptr, 0, nullptr, &ready, nullptr) || ready > 0) {
        mask |= 1u << i;
      }
    }
    if (mask != 0 || waited >= milliseconds) return mask;
    Sleep(1);
  }
}

int64_t clockMicroseconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<int64_t>(now.QuadPart / frequency.QuadPart * 1000000 +
                              now.QuadPart % frequency.QuadPart * 1000000 / frequency.QuadPart);
}

bool makeWorkFolder(char* path, size_t capacity) {
  wchar_t base[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, base);
  if (length == 0 || length > MAX_PATH - 24) return false;
  wchar_t folder[MAX_PATH + 1];
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    unsigned tag = static_cast<unsigned>(GetTickCount() ^ (GetCurrentProcessId() << 8)) + attempt;
    swprintf(folder, MAX_PATH + 1, L"%lschecker-run.%08x", base, tag);
    if (CreateDirectoryW(folder, nullptr)) {
      static char utf8[4 * (MAX_PATH + 1)];
      toUtf8(folder, utf8);
      if (strlen(utf8) >= capacity) return false;
      memcpy(path, utf8, strlen(utf8) + 1);
      return true;
    }
  }
  return false;
}

void removeWorkFolder(const char* path) {
  static wchar_t folder[MAX_PATH + 1];
  static wchar_t pattern[MAX_PATH + 8];
  if (!toUtf16(path, folder, MAX_PATH + 1)) return;
  swprintf(pattern, MAX_PATH + 8, L"%ls\\*", folder);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      static wchar_t file[2 * MAX_PATH + 2];
      swprintf(file, 2 * MAX_PATH + 2, L"%ls\\%ls", folder, found.cFileName);
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) (void)DeleteFileW(file);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  (void)RemoveDirectoryW(folder);
}

int listFolder(const char* path, char* names, size_t capacity) {
  static wchar_t pattern[MAX_PATH + 8];
  if (!toUtf16(path, pattern, MAX_PATH + 1)) return -1;
  wcscat(pattern, L"\\*");
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  size_t used = 0;
  do {
    if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
    // A UTF-16 unit takes at most three bytes of UTF-8.
    if (used + 3 * wcslen(found.cFileName) + 1 > capacity) {
      count = -1;
      break;
    }
    used = static_cast<size_t>(toUtf8(found.cFileName, names + used) - names);
    ++count;
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return count;
}

// Memory

// Large pages on Windows need a privilege that no judge gives a checker.
void adviseLargeArray(void*, size_t) {}

// Process

// A Windows process's standard handles are no numbers that an open could take again, and a
// write to a closed pipe fails without a signal: nothing to prepare.
bool prepareProcess() { return true; }

void commandLine(int& argc, char**& argv) {
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  int newMode = 0;
  if (__wgetmainargs(&count, &wide, &environment, 0, &newMode) != 0 || wide == nullptr) return;
  // A UTF-16 unit takes at most three bytes of UTF-8, a surrogate pair four.
  size_t bytes = 0;
  for (int i = 0; i < count; ++i) bytes += 3 * wcslen(wide[i]) + 1;
  auto** utf8 = static_cast<char**>(malloc((count + 1) * sizeof(char*) + bytes));
  // Out of memory at start: the C runtime's own arguments are all there is.
  if (utf8 == nullptr) return;
  char* next = reinterpret_cast<char*>(utf8 + count + 1);
  for (int i = 0; i < count; ++i) {
    utf8[i] = next;
    next = toUtf8(wide[i], next);
  }
  utf8[count] = nullptr;
  argc = count;
  argv = utf8;
}

void endProcess(int status) {
  // The prompt after the run must come back in the console's own colours.
  if (colourChanged) (void)SetConsoleTextAttribute(standardOutput, startAttributes);
  ExitProcess(static_cast<UINT>(status & 0xFF));
}

}  // namespace checklib::platform
