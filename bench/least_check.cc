// The least a first-line check must do, without a C library: open the three files named by
// its arguments, read the output and the answer (one line each, a page at most), write the
// console report of an accepted answer and exit. Nothing is compared and nothing checked.
#include <fcntl.h>
#include <sys/syscall.h>

namespace {

long systemCall(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
  return result;
}

long openFile(const char* name) {
  return systemCall(SYS_openat, AT_FDCWD, reinterpret_cast<long>(name), O_RDONLY);
}

char page[4096];

}  // namespace

// Called by _start with the stack as the kernel left it: the argument count, then the arguments.
extern "C" [[noreturn]] void check(long* stack) {
  char** argv = reinterpret_cast<char**>(stack + 1);
  openFile(argv[1]);
  long output = openFile(argv[2]);
  long answer = openFile(argv[3]);
  systemCall(SYS_read, output, reinterpret_cast<long>(page), sizeof page);
  systemCall(SYS_read, answer, reinterpret_cast<long>(page), sizeof page);
  static const char report[] = "ok  \r\n";
  systemCall(SYS_write, 1, reinterpret_cast<long>(report), sizeof report - 1);
  systemCall(SYS_exit_group, 0, 0, 0);
  __builtin_unreachable();
}

// The kernel enters with the stack pointer on the argument count; calls want it 16-byte aligned.
__asm__(
    ".globl _start\n"
    "_start:\n"
    "  mov %rsp, %rdi\n"
    "  and $-16, %rsp\n"
    "  call check\n");
