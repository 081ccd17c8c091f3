// The floor of what a run can cost: a program without a C library whose first instruction asks
// to exit. What any program costs beyond it is its own start-up and work.
extern "C" [[noreturn]] void _start() {
  __asm__ volatile("syscall" : : "a"(60), "D"(0));  // exit(0)
  __builtin_unreachable();
}
