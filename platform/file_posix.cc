// Files and the pipes to a program running beside this one, on POSIX systems.
#include "platform/platform.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/shared_posix.h"

namespace checklib::platform {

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
FileHandle standardFile(int number) {
  return number > 0 && number < 3 && closedAtStart[number] ? NoFile : number;
}

bool isDirectory(const char* name) {
  struct stat info;
  return stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

bool removeFile(const char* name) { return unlink(name) == 0; }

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

FileHandle openFifoNow(const char* name, bool writing) {
  int fd = open(name, (writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  return fd < 0 ? NoFile : fd;
}
}  // namespace checklib::platform
