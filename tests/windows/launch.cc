// launch PROGRAM ARGV0-HEX [ARGUMENT...]: runs PROGRAM with a command line whose argument zero
// is the bytes that ARGV0-HEX spells in hexadecimal, followed by the arguments, and exits with
// its exit status. A Windows parent writes its child's command line, argument zero included;
// the tests use this to see what the checker makes of an argument zero of their choosing. The
// hexadecimal carries any byte past wine, which would turn bytes that are not UTF-8 into "?".
#include <windows.h>

#include <string>

namespace {

// An argument as the C runtime splits it back out of a command line: in quotes when it holds
// a blank or a quote or is empty, with backslashes doubled only where a quote follows them.
std::string quoted(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
  std::string result = "\"";
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    result.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  result.append(2 * backslashes, '\\');
  return result + "\"";
}

// The bytes a string of hexadecimal digits spells.
std::string fromHex(const char* hex) {
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string bytes;
  for (; hex[0] != '\0' && hex[1] != '\0'; hex += 2) {
    bytes += static_cast<char>(digit(hex[0]) * 16 + digit(hex[1]));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 125;
  // Argument zero is taken literally up to the first blank, or in quotes up to the next quote.
  std::string argumentZero = fromHex(argv[2]);
  bool plain = !argumentZero.empty() && argumentZero.find_first_of(" \t") == std::string::npos;
  std::string line = plain ? argumentZero : "\"" + argumentZero + "\"";
  for (int i = 3; i < argc; ++i) line += " " + quoted(argv[i]);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessA(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return 126;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 126;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
