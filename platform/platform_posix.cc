// The platform operations on POSIX systems.
#include "platform/platform.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

// Writes every byte, across partial writes and interrupted calls.
bool writeAll(int fd, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    ssize_t written = write(fd, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

// Console

void initConsole() {
  // A judge that closes its end of the pipe must still get the verdict as the exit status.
  (void)signal(SIGPIPE, SIG_IGN);
}

void setTextColour(uint8_t) {}

void writeConsole(const unsigned char* bytes, size_t count) {
  (void)writeAll(STDOUT_FILENO, bytes, count);
}

// Speaker

void playTone(unsigned, unsigned) {}

// Files

FileHandle openForReading(const char* name) {
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return NoFile;
  struct stat info;
  // A directory opens for reading on POSIX, but it is not a file that can be checked.
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return NoFile;
  }
  return fd;
}

bool probeFileSize(const char* name, int64_t& size) {
  int fd = open(name, O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  size = fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
  close(fd);
  return true;
}

long readFile(FileHandle file, unsigned char* buffer, size_t capacity) {
  for (;;) {
    ssize_t count = read(static_cast<int>(file), buffer, capacity);
    if (count >= 0) return static_cast<long>(count);
    if (errno != EINTR) return -1;
  }
}

FileHandle createFile(const char* name) {
  int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd < 0 ? NoFile : fd;
}

bool writeFile(FileHandle file, const unsigned char* bytes, size_t count) {
  return writeAll(static_cast<int>(file), bytes, count);
}

bool closeFile(FileHandle file) { return close(static_cast<int>(file)) == 0; }

// Process

void endProcess(int status) { _exit(status & 0xFF); }
