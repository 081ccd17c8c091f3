// spawn_loop ROUNDS -- [<FILE] COMMAND_1 ARGS... [-- [<FILE] COMMAND_2 ARGS...]...
//
// Runs the commands in turn, ROUNDS times each, with standard output sent to /dev/null (and
// standard input read from FILE for a command that begins with <FILE), and
// prints for each the median and mean wall time of one run, then the ratio of every command's
// median to every earlier one's. Taking turns matters: a machine's speed drifts (frequency,
// caches, other load) over the seconds a measurement takes, and commands run in turn all see
// the same drift.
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
  if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
    std::fprintf(stderr,
                 "usage: spawn_loop ROUNDS -- [<FILE] COMMAND ARGS... [-- [<FILE] COMMAND ARGS...]...\n");
    return 2;
  }
  int rounds = std::atoi(argv[1]);
  // Each "--" becomes the null pointer that ends the command before it.
  std::vector<char**> commands;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") != 0) continue;
    argv[i] = nullptr;
    commands.push_back(argv + i + 1);
  }
  bool empty = false;
  for (char** command : commands) empty = empty || command[0] == nullptr;
  if (rounds < 1 || empty) {
    std::fprintf(stderr, "spawn_loop: need a positive ROUNDS and commands after each --\n");
    return 2;
  }

  size_t n = commands.size();
  std::vector<posix_spawn_file_actions_t> actions(n);
  for (size_t c = 0; c < n; ++c) {
    posix_spawn_file_actions_init(&actions[c]);
    if (commands[c][0][0] == '<') {
      const char* input = *commands[c]++ + 1;
      if (commands[c][0] == nullptr) {
        std::fprintf(stderr, "spawn_loop: no command after <%s\n", input);
        return 2;
      }
      posix_spawn_file_actions_addopen(&actions[c], STDIN_FILENO, input, O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions[c], STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }

  std::vector<std::vector<double>> times(n);
  // A few runs of each first, so that the programs and their files are in the page cache.
  for (int i = 0; i < 5; ++i) {
    for (size_t c = 0; c < n; ++c) runOnce(commands[c], actions[c]);
  }
  for (int i = 0; i < rounds; ++i) {
    for (size_t c = 0; c < n; ++c) times[c].push_back(runOnce(commands[c], actions[c]));
  }
  std::vector<Summary> summaries;
  for (size_t c = 0; c < n; ++c) {
    summaries.push_back(summarise(times[c]));
    std::printf("%zu %s: median %.1f us, mean %.1f us\n", c + 1, commands[c][0],
                summaries[c].median * 1e6, summaries[c].mean * 1e6);
  }
  for (size_t b = 1; b < n; ++b) {
    for (size_t a = 0; a < b; ++a) {
      std::printf("ratio %zu/%zu: median %.3f, mean %.3f\n", b + 1, a + 1,
                  summaries[b].median / summaries[a].median, summaries[b].mean / summaries[a].mean);
    }
  }
  return 0;
}
