// The platform operations on POSIX systems.
#include "platform/platform.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <spawn.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "checklib/cp866.h"
#include "checklib/utf8.h"

namespace checklib::platform {

namespace {

// Writes every byte, across partial writes and interrupted calls. A write that takes
// nothing would take nothing again, so it fails rather than loop.
bool writeAll(int fd, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// Console
//
// Off a terminal the report is the raw code page 866 bytes, as a judge expects them. On a
// terminal, which speaks UTF-8 and ANSI escape sequences, each byte is sent as the character
// a PC screen shows for it and colours become SGR sequences.

namespace {

enum class Screen : uint8_t { NotAsked, Terminal, Other };
Screen screen;
int consoleFile = 1;
bool colourChanged;

// Whether standard output is a terminal, asked at the first use: a run that reports only in
// its result file never needs to know, and is spared the system call.
bool onTerminal() {
  if (screen == Screen::NotAsked) {
    screen = isatty(consoleFile) == 1 ? Screen::Terminal : Screen::Other;
  }
  return screen == Screen::Terminal;
}

// ANSI foreground codes of the PC palette; the PC orders blue, green, red in its bits, ANSI
// red, green, blue. The bright half (8 to 15) is the same order from 90.
constexpr unsigned char AnsiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                              90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

void initConsole() {
  // Nothing to make ready: whether there is a terminal is asked at the first use.
}

void useErrorConsole() {
  consoleFile = 2;
  screen = Screen::NotAsked;
}

void setTextColour(uint8_t colour) {
  if (!onTerminal()) return;
  unsigned code = AnsiForeground[colour & 0x0F];
  const unsigned char sequence[] = {0x1B, '[', static_cast<unsigned char>('0' + code / 10),
                                    static_cast<unsigned char>('0' + code % 10), 'm'};
  (void)writeAll(consoleFile, sequence, sizeof sequence);
  colourChanged = true;
}

namespace {

// Sends the bytes as the characters a PC screen shows for them, off the path of a run whose
// report is not on a terminal, as a judge's never is.
CHECKLIB_COLD_PATH void writeScreenCharacters(const unsigned char* bytes, size_t count) {
  // A text is at most 255 bytes, so it goes out in one write; a longer one in several.
  unsigned char utf8[255 * 3];
  unsigned char* end = utf8;
  for (size_t i = 0; i < count; ++i) {
    if (end + 3 > utf8 + sizeof utf8) {
      (void)writeAll(consoleFile, utf8, static_cast<size_t>(end - utf8));
      end = utf8;
    }
    end = appendUtf8(end, PcScreenCharacters[bytes[i]]);
  }
  (void)writeAll(consoleFile, utf8, static_cast<size_t>(end - utf8));
}

}  // namespace

void writeConsole(const unsigned char* bytes, size_t count) {
  if (onTerminal()) {
    writeScreenCharacters(bytes, count);
  } else {
    (void)writeAll(consoleFile, bytes, count);
  }
}

// Speaker

void playTone(unsigned, unsigned) {
  // The terminal's bell makes the sound and takes its own time; there is no speaker to hold.
  static const unsigned char bell = 7;
  if (onTerminal()) (void)writeAll(consoleFile, &bell, 1);
}

// Files
//
// A name is the bytes given, whatever they are.
const bool NamesFromUtf16 = false;
//
// No open asks for O_CLOEXEC: the checker starts no other program, and the C library may pay
// a further call for it on every open.

namespace {

// What a failed open's error says of the name.
OpenResult failureOf(int error) {
  switch (error) {
    case ENOENT:        // no such file, or a directory on the way is missing
    case ENOTDIR:       // a plain file on the way
    case ENAMETOOLONG:  // too long to exist
      return OpenResult::Missing;
    // It exists, and the open was refused: for writing only (a read-only file or file
    // system, a running program), which a read-only open then tells, or for reading as well
    // (no permission, a directory, a loop of symbolic links, a socket, a device without its
    // driver).
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
    case ELOOP:
    case ENXIO:
    case ENODEV:
      return OpenResult::Unreadable;
    default:  // out of descriptors or memory, an I/O error
      return OpenResult::SystemFailed;
  }
}

// The check files open now: what each is, so that the result file is never one of them, and
// whether it is read as a pipe. A run holds three at most; a process that opens more without
// closing them, as a test may, lets the oldest go.
struct CheckFile {
  dev_t device;
  ino_t inode;
  int fd;  // -1: a free entry
  bool pipe;
};
constexpr int CheckFileCount = 8;
CheckFile checkFiles[CheckFileCount] = {{0, 0, -1, false}, {0, 0, -1, false}, {0, 0, -1, false},
                                        {0, 0, -1, false}, {0, 0, -1, false}, {0, 0, -1, false},
                                        {0, 0, -1, false}, {0, 0, -1, false}};
int nextCheckFile;

constexpr int NotOpened = -2;  // the fd of a check file noted but not opened

void record(int fd, const struct stat& info) {
  checkFiles[nextCheckFile] = {info.st_dev, info.st_ino, fd, S_ISFIFO(info.st_mode)};
  nextCheckFile = (nextCheckFile + 1) % CheckFileCount;
}

OpenResult opened(int fd, const struct stat& info, FileHandle& file) {
  record(fd, info);
  file = fd;
  return OpenResult::Opened;
}

const CheckFile* checkFileOf(int fd) {
  for (const CheckFile& entry : checkFiles) {
    if (entry.fd == fd) return &entry;
  }
  return nullptr;
}

// Whether a file is one of the check files open now. A device such as the null device may be
// read and written at once without harm; a regular file or a FIFO may not.
bool isCheckFile(const struct stat& info) {
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) return false;
  bool found = false;
  for (const CheckFile& entry : checkFiles) {
    found = found || (entry.fd != -1 && entry.device == info.st_dev && entry.inode == info.st_ino);
  }
  return found;
}

// A FIFO or pipe is opened for reading only, and at once: a writing end of the checker's own
// would keep the read from ever seeing the end, and every writer that comes from now on finds
// the reader there and is seen to leave (see readFile). Whether it could be opened for writing
// as well is asked of its mode, without opening it so.
OpenResult openPipe(const char* name, FileHandle& file, int64_t& size, bool writable) {
  int fd = open(name, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return failureOf(errno);
  struct stat info;
  bool known = fstat(fd, &info) == 0;
  if (!known || (writable && access(name, W_OK) != 0)) {
    int error = known ? errno : EIO;
    close(fd);
    return failureOf(error) == OpenResult::Unreadable ? OpenResult::NotWritable
                                                      : failureOf(error);
  }
  size = static_cast<int64_t>(info.st_size);
  return opened(fd, info, file);
}

// A file that need not open for writing is read through a read-only open.
OpenResult openReadOnly(const char* name, FileHandle& file, int64_t& size) {
  int fd = open(name, O_RDONLY);
  if (fd < 0) return failureOf(errno);
  struct stat info;
  bool known = fstat(fd, &info) == 0;
  // A directory opens for reading, but it is not a file to check.
  if (known && S_ISDIR(info.st_mode)) {
    close(fd);
    return OpenResult::Unreadable;
  }
  if (!known) info = {};
  size = known ? static_cast<int64_t>(info.st_size) : 0;
  return opened(fd, info, file);
}

}  // namespace

OpenResult openCheckFile(const char* name, FileHandle& file, int64_t& size, bool writable) {
  // What the name is must be known before it is opened, since a FIFO must not be opened for
  // writing even for a moment: a writer that came and left meanwhile would never be seen.
  struct stat info;
  if (stat(name, &info) == 0 && S_ISFIFO(info.st_mode)) {
    return openPipe(name, file, size, writable);
  }
  if (!writable) return openReadOnly(name, file, size);
  // A regular file is read through the read-write open that takes its length: one open in
  // place of two.
  int fd = open(name, O_RDWR);
  if (fd >= 0) {
    bool known = fstat(fd, &info) == 0;
    size = known ? static_cast<int64_t>(info.st_size) : 0;
    if (!known) info = {};
    if (known && S_ISREG(info.st_mode)) return opened(fd, info, file);
    // It became a FIFO since it was asked after: read as one.
    if (known && S_ISFIFO(info.st_mode)) {
      close(fd);
      return openPipe(name, file, size, writable);
    }
    // A terminal or another device is read through a read-only open of its own, made while the
    // read-write one still holds it.
    int reader = open(name, O_RDONLY);
    close(fd);
    if (reader < 0) return failureOf(errno);
    return opened(reader, info, file);
  }
  OpenResult failure = failureOf(errno);
  if (failure != OpenResult::Unreadable) return failure;
  // It exists: whether it opens for reading tells a file that cannot be read from one that
  // cannot be written. A directory opens for reading, but it is not a file to check.
  fd = open(name, O_RDONLY);
  if (fd < 0) return failureOf(errno);
  bool directory = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  close(fd);
  return directory ? OpenResult::Unreadable : OpenResult::NotWritable;
}

void noteCheckFile(const char* name) {
  struct stat info;
  if (stat(name, &info) == 0) record(NotOpened, info);
}

long readFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  int fd = static_cast<int>(file);
  const CheckFile* checkFile = checkFileOf(fd);
  bool pipe = checkFile != nullptr && checkFile->pipe;
  for (;;) {
    // A pipe's reader does not wait in read: with no writer yet, read would give the end at
    // once. poll waits for bytes, or for the hang-up of a writer that came after the open and
    // has left, and goes on waiting while a FIFO has had no writer yet.
    if (pipe) {
      pollfd ready = {fd, POLLIN, 0};
      if (poll(&ready, 1, -1) < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
    }
    ssize_t count = read(fd, buffer, capacity);
    if (count >= 0) return static_cast<long>(count);
    // EAGAIN: a writer came back between the hang-up and the read, with nothing yet.
    if (errno != EINTR && !(pipe && errno == EAGAIN)) return -1;
  }
}

FileHandle createFile(const char* name) {
  // Without a reader a FIFO would hold the open forever; with O_NONBLOCK it fails. The file is
  // emptied only once it is known to be none of the check files, whatever name it has here.
  int fd = open(name, O_WRONLY | O_CREAT | O_NONBLOCK, 0666);
  if (fd < 0) return NoFile;
  struct stat info;
  bool usable = fstat(fd, &info) == 0 && !isCheckFile(info) &&
                // A new file is empty already; a FIFO or a device has nothing to empty.
                (!S_ISREG(info.st_mode) || info.st_size == 0 || ftruncate(fd, 0) == 0);
  if (!usable) {
    close(fd);
    return NoFile;
  }
  return fd;
}

bool writeFile(FileHandle file, const unsigned char* bytes, size_t count) {
  return writeAll(static_cast<int>(file), bytes, count);
}

bool closeFile(FileHandle file) {
  for (CheckFile& entry : checkFiles) {
    if (entry.fd == static_cast<int>(file)) entry.fd = -1;
  }
  return close(static_cast<int>(file)) == 0;
}

namespace {
// The standard descriptors that prepareProcess found closed.
bool closedAtStart[3];
}  // namespace

FileHandle standardFile(int number) {
  return number > 0 && number < 3 && closedAtStart[number] ? NoFile : number;
}

bool isDirectory(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

// Pipes to a program running beside this one

void makeSendable(FileHandle file) {
  int fd = static_cast<int>(file);
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode)) return;
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) (void)fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one poll loop over both pipes
SendResult sendToProgram(FileHandle to, const unsigned char* bytes, size_t count, FileHandle from,
                         unsigned char* spill, size_t room, size_t& spilled) {
  int out = static_cast<int>(to), in = static_cast<int>(from);
  bool taking = true;  // until `from` ends or fails, or the room is used up
  while (count > 0) {
    ssize_t written = write(out, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EPIPE) return SendResult::ReaderGone;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return SendResult::Failed;
    taking = taking && spilled < room;
    pollfd ready[2] = {{out, POLLOUT, 0}, {in, POLLIN, 0}};
    if (poll(ready, taking ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      return SendResult::Failed;
    }
    if (taking && (ready[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      ssize_t got = read(in, spill + spilled, room - spilled);
      if (got > 0) spilled += static_cast<size_t>(got);
      // Its end, or a failure, is met again by the read that needs it.
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) taking = false;
    }
  }
  return SendResult::Sent;
}

FileHandle openFifo(const char* name, bool writing) {
  struct stat info;
  if (stat(name, &info) != 0 || !S_ISFIFO(info.st_mode)) return NoFile;
  if (!writing) {
    // Opened as a FIFO check file is: at once, and read only once a writer has come.
    FileHandle file = NoFile;
    int64_t size = 0;
    return openPipe(name, file, size, false) == OpenResult::Opened ? file : NoFile;
  }
  for (;;) {
    int fd = open(name, O_WRONLY);
    if (fd >= 0) return fd;
    if (errno != EINTR) return NoFile;
  }
}

bool makeFifo(const char* name) { return mkfifo(name, 0600) == 0; }

// Programs this one starts and watches
//
// A program's end is waited for as a SIGCHLD, kept blocked so that it waits, pending, for
// sigtimedwait; each wait first asks after the programs themselves, so no end is missed.

extern "C" char** environ;  // NOLINT(readability-redundant-declaration): not every C library declares it

bool makePipe(FileHandle& readEnd, FileHandle& writeEnd) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd = ends[0];
  writeEnd = ends[1];
  return true;
}

FileHandle openForProgram(const char* name, bool writing) {
  int flags = writing ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
  int fd = open(name, flags | O_CLOEXEC, 0666);
  return fd < 0 ? NoFile : fd;
}

ProgramHandle startProgram(char* const* arguments, FileHandle input, FileHandle output,
                           FileHandle error) {
  sigset_t child;
  sigemptyset(&child);
  sigaddset(&child, SIGCHLD);
  (void)sigprocmask(SIG_BLOCK, &child, nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (posix_spawn_file_actions_init(&actions) != 0) return NoProgram;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return NoProgram;
  }
  const FileHandle files[3] = {input, output, error};
  for (int fd = 0; fd < 3; ++fd) {
    (void)posix_spawn_file_actions_adddup2(&actions, static_cast<int>(files[fd]), fd);
  }
  // The program starts as a judge starts it: no signal blocked (this one blocks SIGPIPE) and
  // SIGPIPE's default action.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  (void)posix_spawnattr_setsigmask(&attributes, &none);
  (void)posix_spawnattr_setsigdefault(&attributes, &defaults);
  (void)posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int failed = posix_spawnp(&pid, arguments[0], &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed != 0 ? NoProgram : pid;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one wait loop over the programs and the clock
int waitPrograms(ProgramHandle* programs, int count, long milliseconds, ProgramEnd& end) {
  int64_t deadline = clockMicroseconds() + int64_t{milliseconds} * 1000;
  for (;;) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
      if (programs[i] == NoProgram) continue;
      any = true;
      int status = 0;
      pid_t pid = waitpid(static_cast<pid_t>(programs[i]), &status, WNOHANG);
      if (pid == 0 || (pid < 0 && errno == EINTR)) continue;
      end.crashed = pid > 0 && WIFSIGNALED(status);
      end.code = pid < 0 ? -1 : end.crashed ? WTERMSIG(status) : WEXITSTATUS(status);
      end.brokenPipe = end.crashed && end.code == SIGPIPE;
      programs[i] = NoProgram;
      return i;
    }
    int64_t left = deadline - clockMicroseconds();
    if (!any || milliseconds == 0 || (milliseconds > 0 && left <= 0)) return -1;
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    timespec wait = {static_cast<time_t>(left / 1000000), static_cast<long>(left % 1000000) * 1000};
    (void)sigtimedwait(&child, nullptr, milliseconds < 0 ? nullptr : &wait);
  }
}

void stopProgram(ProgramHandle program) {
  if (program != NoProgram) (void)kill(static_cast<pid_t>(program), SIGKILL);
}

long writeSome(FileHandle file, const unsigned char* bytes, size_t count) {
  for (;;) {
    ssize_t written = write(static_cast<int>(file), bytes, count);
    if (written >= 0) return static_cast<long>(written);
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (errno != EINTR) return -1;
  }
}

unsigned waitReadable(const FileHandle* files, int count, long milliseconds) {
  pollfd ready[8];
  int asked = count < 8 ? count : 8;
  for (int i = 0; i < asked; ++i) {
    ready[i] = {files[i] == NoFile ? -1 : static_cast<int>(files[i]), POLLIN, 0};
  }
  if (poll(ready, static_cast<nfds_t>(asked), static_cast<int>(milliseconds)) <= 0) return 0;
  unsigned mask = 0;
  for (int i = 0; i < asked; ++i) {
    if ((ready[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) mask |= 1u << i;
  }
  return mask;
}

int64_t clockMicroseconds() {
  timespec now;
  (void)clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

bool makeWorkFolder(char* path, size_t capacity) {
  const char* base = getenv("TMPDIR");
  if (base == nullptr || *base == '\0') base = "/tmp";
  int length = snprintf(path, capacity, "%s/checker-run.XXXXXX", base);
  return length > 0 && static_cast<size_t>(length) < capacity && mkdtemp(path) != nullptr;
}

void removeWorkFolder(const char* path) {
  DIR* folder = opendir(path);
  if (folder != nullptr) {
    int fd = dirfd(folder);
    for (dirent* entry; (entry = readdir(folder)) != nullptr;) {
      if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
        (void)unlinkat(fd, entry->d_name, 0);
      }
    }
    closedir(folder);
  }
  (void)rmdir(path);
}

int listFolder(const char* path, char* names, size_t capacity) {
  DIR* folder = opendir(path);
  if (folder == nullptr) return -1;
  int count = 0;
  size_t used = 0;
  for (dirent* entry; count >= 0 && (entry = readdir(folder)) != nullptr;) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    size_t length = strlen(entry->d_name) + 1;
    if (used + length > capacity) {
      count = -1;
      break;
    }
    memcpy(names + used, entry->d_name, length);
    used += length;
    ++count;
  }
  closedir(folder);
  return count;
}

// Memory

void adviseLargeArray(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  // The whole large pages inside the array; 2 MiB is a multiple of every small page's size.
  constexpr uintptr_t Large = uintptr_t{2} << 20;
  uintptr_t from = (reinterpret_cast<uintptr_t>(data) + Large - 1) & ~(Large - 1);
  uintptr_t to = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Large - 1);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): an address rounded to a page, not an integer
  if (from < to) (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// Process

bool prepareProcess() {
  // A judge that closes its end of the pipe must still get the verdict as the exit status, and
  // a write beyond a judge's file-size limit must fail rather than kill the checker. Blocked,
  // in one call, the two signals are never delivered and the writes fail with EPIPE and EFBIG.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGPIPE);
  sigaddset(&signals, SIGXFSZ);
  (void)sigprocmask(SIG_BLOCK, &signals, nullptr);

  // One call asks after all three standard descriptors; a closed one comes back as POLLNVAL.
  // Where poll cannot (a descriptor limit below 3), each is asked on its own.
  pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  int asked = poll(standard, 3, 0);
  if (asked == 0) return true;
  for (int fd = 0; fd < 3; ++fd) {
    bool closed = asked > 0 ? (standard[fd].revents & POLLNVAL) != 0
                            : fcntl(fd, F_GETFD) < 0 && errno == EBADF;
    // The lowest free descriptor is the one asked after, as those below it are open by now.
    if (closed && open("/dev/null", O_RDWR) != fd) return false;
    closedAtStart[fd] = closed;
  }
  return true;
}

void commandLine(int&, char**&) {}

void endProcess(int status) {
  // The shell's prompt after the run must not come out in the report's last colour.
  static const unsigned char defaultForeground[] = {0x1B, '[', '3', '9', 'm'};
  if (colourChanged) (void)writeAll(consoleFile, defaultForeground, sizeof defaultForeground);
  _exit(status & 0xFF);
}

}  // namespace checklib::platform
