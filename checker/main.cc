// checker INPUT OUTPUT ANSWER [RESULT]: accepts the contestant's output when its first line
// equals the jury's, ignoring the case of Russian letters, and nothing but blanks follows.
#include "checklib/stream.h"
#include "checklib/verdict.h"

using namespace checklib;

int main(int argc, char** argv) {
  initConsole();
  startUp(argc, argv);
  ShortText outputLine = foldCyrillicUpper(readLine(outputStream));
  ShortText answerLine = foldCyrillicUpper(readLine(answerStream));
  finishCheck(outputLine == answerLine ? Ok : WrongAnswer, ShortText{});
}
