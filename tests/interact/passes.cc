// An interactor of as many passes as its input says: the input K is sent, the contestant must
// echo it, and while K > 0 the next pass's input is K − 1. An answer of "begun-then-reject" or
// "begun-then-accept" begins the next pass's input and then ends with that verdict instead.
#include <checklib/interact.h>
#include <checklib/pass.h>
#include <checklib/read.h>

using namespace checklib;

int main(int argc, char** argv) {
  startInteraction(argc, argv);
  long long left = readInt(inputStream, 0, 1000, "passes left");
  sendf("%lld\n", left);
  if (readInt(outputStream, 0, 1000, "echo") != left) finishCheck(WrongAnswer, textOf("no echo"));
  if (left == 0) finishCheck(Ok, textOf("last pass"));
  char ending[32] = "";
  if (!atEndAfterBlanks(answerStream)) readWord(answerStream, ending, sizeof ending, "ending");
  if (ending[0] == 'b') {
    nextPassf("%lld\n", left - 1);
    finishCheck(ending[11] == 'r' ? WrongAnswer : Ok, textOf("a verdict after all"));
  }
  nextPassf("%lld\n", left - 1);
  finishPass();
}
