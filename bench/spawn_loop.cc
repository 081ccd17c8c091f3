// spawn_loop ROUNDS -- COMMAND_A ARGS... -- COMMAND_B ARGS...
//
// Runs two commands alternately, ROUNDS times each, with standard output sent to /dev/null,
// and prints the median and mean wall time of one run of each and their ratios B/A.
// Alternating matters: a machine's speed drifts (frequency, caches, other load) over the
// seconds a measurement takes, and running A and B in turn lets both see the same drift.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds one run of `argv` takes, from spawn to reaped exit; exits the loop if it cannot run.
double runOnce(char** argv, const posix_spawn_file_actions_t& actions) {
  double start = now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "spawn_loop: cannot run %s\n", argv[0]);
    std::exit(2);
  }
  int status;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    std::fprintf(stderr, "spawn_loop: %s did not exit normally\n", argv[0]);
    std::exit(2);
  }
  return now() - start;
}

struct Summary {
  double median, mean;
};

Summary summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  return {times[times.size() / 2], sum / static_cast<double>(times.size())};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr, "usage: spawn_loop ROUNDS -- COMMAND_A ARGS... -- COMMAND_B ARGS...\n");
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  char** commandA = argv + 3;
  char** commandB = nullptr;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      argv[i] = nullptr;
      commandB = argv + i + 1;
      break;
    }
  }
  if (rounds < 1 || commandB == nullptr || commandB[0] == nullptr) {
    std::fprintf(stderr, "spawn_loop: need a positive ROUNDS and two commands\n");
    return 2;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<double> timesA, timesB;
  // A few runs of each first, so that both binaries and their files are in the page cache.
  for (int i = 0; i < 5; ++i) {
    runOnce(commandA, actions);
    runOnce(commandB, actions);
  }
  for (int i = 0; i < rounds; ++i) {
    timesA.push_back(runOnce(commandA, actions));
    timesB.push_back(runOnce(commandB, actions));
  }
  Summary a = summarise(timesA), b = summarise(timesB);
  std::printf("A %s: median %.1f us, mean %.1f us\n", commandA[0], a.median * 1e6, a.mean * 1e6);
  std::printf("B %s: median %.1f us, mean %.1f us\n", commandB[0], b.median * 1e6, b.mean * 1e6);
  std::printf("ratio B/A: median %.3f, mean %.3f\n", b.median / a.median, b.mean / a.mean);
  return 0;
}
