// Runs a piece of the checker that ends the process, in a child, and captures what it shows.
#pragma once

#include <fcntl.h>
#include <iconv.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

struct Ending {
  int status;           // exit status, or -1 when the child did not exit normally
  std::string console;  // bytes written to standard output
};

/// Runs `body` in a child process with standard output captured; `body` must end the process.
template <typename Body>
Ending runToEnd(Body body) {
  std::FILE* capture = std::tmpfile();
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    dup2(fileno(capture), STDOUT_FILENO);
    body();
    _exit(100);  // body returned: never a valid ending
  }
  int wstatus = 0;
  waitpid(child, &wstatus, 0);
  Ending ending{WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, {}};
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) ending.console += static_cast<char>(c);
  std::fclose(capture);
  return ending;
}

/// The code page 866 bytes of a UTF-8 text, by the C library's own converter.
inline std::string cp866(const std::string& utf8) {
  iconv_t cd = iconv_open("CP866", "UTF-8");
  std::string in = utf8, out(utf8.size(), '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return "<not convertible>";
  out.resize(out.size() - outLeft);
  return out;
}

/// The whole content of a file, or "<absent>".
inline std::string fileContent(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "<absent>";
  std::string content;
  for (int c; (c = std::fgetc(file)) != EOF;) content += static_cast<char>(c);
  std::fclose(file);
  return content;
}
