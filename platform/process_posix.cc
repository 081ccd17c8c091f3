// The programs this one starts and watches, memory and the process, on POSIX systems.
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
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/shared_posix.h"

namespace checklib::platform {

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

bool closedAtStart[3];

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
