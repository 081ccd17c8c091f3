// A validator that breaks the multi-pass rule, written without the library: it leaves nextpass.in
// in the feedback folder and rejects (43), which the judge takes for its own error.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) return 1;
  std::string folder = argv[3];
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::FILE* next = std::fopen((folder + "nextpass.in").c_str(), "w");
  if (next == nullptr || std::fputs("0\n", next) < 0 || std::fclose(next) != 0) return 1;
  std::printf("0\n");
  std::fflush(stdout);
  return 43;
}
