// An interactor that talks with each of the contestant's processes (several in the cms protocol,
// one in the others): it tells process i its number and the count, each answers i * i and
// i + 100 at once, and it reads the first answers from process 0 up and the second ones from the
// last process down, so that each process's second answer waits, fetched with its first, while
// the others are talked to. With the input "beyond" it then talks to a process there is not.
#include <checklib/interact.h>
#include <checklib/read.h>

using namespace checklib;

int main(int argc, char** argv) {
  startInteraction(argc, argv);
  char mode[16];
  readWord(inputStream, mode, sizeof mode, "mode");
  int count = contestantProcesses();
  for (int i = 0; i < count; ++i) {
    talkTo(i);
    sendf("%d %d\n", i, count);
  }
  for (int i = 0; i < count; ++i) {
    talkTo(i);
    long long square = readInt(outputStream, 0, 1000, "square");
    if (square != i * i) finishCheckf(WrongAnswer, "process %d: square %lld", i, square);
  }
  for (int i = count - 1; i >= 0; --i) {
    talkTo(i);
    long long next = readInt(outputStream, 0, 1000, "next");
    if (next != i + 100) finishCheckf(WrongAnswer, "process %d: next %lld", i, next);
  }
  if (mode[0] == 'b') talkTo(count);
  finishCheckf(Ok, "%d processes", count);
}
