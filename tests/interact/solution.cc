// The contestant's side of the interaction tests: one program, its behaviour named by its
// first argument, against the guess-the-number interactor (or, for "deaf", the bulk one, and for
// "echo" and "echo-off" the multi-pass one, and for "process" and "process-off" the one that
// talks with several processes). Behind "fifo" or "fifo-reversed" it talks through the two FIFOs
// named last, or before last when a process's number follows them, as a CMS solution does.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <sys/stat.h>

namespace {

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Binary search on the interactor's replies.
int search(long long n) {
  long long low = 1, high = n;
  while (low <= high) {
    long long mid = low + (high - low) / 2;
    std::printf("%lld\n", mid);
    std::fflush(stdout);
    char reply[8];
    if (std::scanf("%7s", reply) != 1) return 0;
    if (reply[0] == '=') return 0;
    if (reply[0] == '<') high = mid - 1;
    else low = mid + 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string order = argc > 3 ? argv[1] : "";
  if (order == "fifo" || order == "fifo-reversed") {
    // As CMS's stubs do: the FIFOs by the names behind the arguments, from the manager and to
    // it, opened in either order.
    struct stat last;
    int index = stat(argv[argc - 1], &last) != 0 || !S_ISFIFO(last.st_mode) ? 1 : 0;
    const char* in = argv[argc - 2 - index];
    const char* out = argv[argc - 1 - index];
    bool opened = order == "fifo" ? std::freopen(in, "r", stdin) && std::freopen(out, "w", stdout)
                                  : std::freopen(out, "w", stdout) && std::freopen(in, "r", stdin);
    if (!opened) return 6;
    argv += 1;
    argc -= 3 + index;
  }
  std::string mode = argc > 1 ? argv[1] : "right";
  if (mode == "deaf") {
    // Writes more than a pipe holds before it reads anything, then its answer, and leaves.
    std::string blanks(200 * 1024, ' ');
    std::fwrite(blanks.data(), 1, blanks.size(), stdout);
    std::printf("%s\n", argc > 2 ? argv[2] : "0");
    std::fflush(stdout);
    return 0;
  }
  if (mode == "silent") {
    // Never writes, and waits for input that never comes.
    for (int c; (c = std::getchar()) != EOF;) {
    }
    pause(100000);
    return 0;
  }
  long long n = 0;
  if (std::scanf("%lld", &n) != 1) return 3;
  if (mode == "process" || mode == "process-off") {
    // Its number and the count of processes: its number's square and the number plus 100 (101
    // with "-off"), in one write.
    long long count = 0;
    if (std::scanf("%lld", &count) != 1) return 3;
    std::printf("%lld\n%lld\n", n * n, n + (mode == "process" ? 100 : 101));
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (mode == "right") return search(n);
  if (mode == "echo" || mode == "echo-off") {
    // For the multi-pass interactor: its number back, or one more.
    std::printf("%lld\n", mode == "echo" ? n : n + 1);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (mode == "wrong") {
    // Guesses 1, 2, 3... and never the number.
    char reply[8];
    for (int guess = 1; std::printf("%d\n", guess) > 0 && std::fflush(stdout) == 0 &&
                        std::scanf("%7s", reply) == 1 && reply[0] != '=';
         ++guess) {
    }
    return 0;
  }
  if (mode == "slow") {
    pause(3000);
    return search(n);
  }
  if (mode == "malformed") {
    std::printf("half\n");
    std::fflush(stdout);
    pause(200);
    return 0;
  }
  if (mode == "early-exit") return 0;
  if (mode == "closed-input") {
    std::fclose(stdin);
    std::printf("1\n");
    std::fflush(stdout);
    pause(200);
    std::printf("2\n");
    std::fflush(stdout);
    return 0;
  }
  if (mode == "closed-output") {
    std::fclose(stdout);
    pause(200);
    return 0;
  }
  if (mode == "crash") {
    std::printf("1\n");
    std::fflush(stdout);
    pause(100);
    std::abort();
  }
  if (mode == "exit-code") {
    std::printf("1\n");
    std::fflush(stdout);
    return 5;
  }
  return 4;
}
