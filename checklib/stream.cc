#include "checklib/stream.h"

#include <cstdint>

// Texts are code page 866 bytes.
namespace {
// "Отсутствует файл "
constexpr char MissingFileText[] = "\x8E\xE2\xE1\xE3\xE2\xE1\xE2\xA2\xE3\xA5\xE2 \xE4\xA0\xA9\xAB ";
// "Ошибка открытия файла "
constexpr char OpenErrorText[] =
    "\x8E\xE8\xA8\xA1\xAA\xA0 \xAE\xE2\xAA\xE0\xEB\xE2\xA8\xEF \xE4\xA0\xA9\xAB\xA0 ";
// "Слишком длинная строка во входном файле"
constexpr char LineTooLongText[] =
    "\x91\xAB\xA8\xE8\xAA\xAE\xAC \xA4\xAB\xA8\xAD\xAD\xA0\xEF \xE1\xE2\xE0\xAE\xAA\xA0 "
    "\xA2\xAE \xA2\xE5\xAE\xA4\xAD\xAE\xAC \xE4\xA0\xA9\xAB\xA5";
// "Ошибка чтения файла"
constexpr char ReadErrorText[] = "\x8E\xE8\xA8\xA1\xAA\xA0 \xE7\xE2\xA5\xAD\xA8\xEF \xE4\xA0\xA9\xAB\xA0";
// "Чтение после конца файла"
constexpr char ReadPastEndText[] =
    "\x97\xE2\xA5\xAD\xA8\xA5 \xAF\xAE\xE1\xAB\xA5 \xAA\xAE\xAD\xE6\xA0 \xE4\xA0\xA9\xAB\xA0";
// "Тестирующая программа должна вызываться со следующими параметрами:"
constexpr char UsageHeading[] =
    "\x92\xA5\xE1\xE2\xA8\xE0\xE3\xEE\xE9\xA0\xEF \xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xA0 "
    "\xA4\xAE\xAB\xA6\xAD\xA0 \xA2\xEB\xA7\xEB\xA2\xA0\xE2\xEC\xE1\xEF \xE1\xAE "
    "\xE1\xAB\xA5\xA4\xE3\xEE\xE9\xA8\xAC\xA8 \xAF\xA0\xE0\xA0\xAC\xA5\xE2\xE0\xA0\xAC\xA8:";
constexpr char UsageArguments[] = " <input file> <output file> <answer file> [<result file>]";

// The usage message: the heading, then the program's file name and the arguments it takes.
ShortText usageText(const char* argumentZero) {
  ShortText path = textOf(argumentZero);
  // Only a backslash separates directories in the program's path.
  uint8_t start = 0;
  for (uint8_t i = 0; i < path.length; ++i) {
    if (path.bytes[i] == '\\') start = static_cast<uint8_t>(i + 1);
  }
  ShortText line{};
  appendBytes(line, path.bytes + start, path.length - start);
  line = join(line, UsageArguments);
  return join(join(textOf(UsageHeading), "\r\n"), line);
}

// Refills the block; false at the physical end of the file.
bool fetchBlock(CheckStream& stream) {
  long count = readFile(stream.file, stream.block, BlockSize);
  if (count < 0) streamError(stream, textOf(ReadErrorText), CheckerError);
  stream.position = 0;
  stream.filled = static_cast<size_t>(count);
  return count > 0;
}

// Moves the look-ahead to the next byte of an open file. A byte 26 becomes the look-ahead
// as EndMarker itself, so the stream ends there and nothing behind it is ever read.
void advance(CheckStream& stream) {
  if (stream.position == stream.filled && !fetchBlock(stream)) {
    setCurrent(stream, true);
    return;
  }
  stream.current = stream.block[stream.position++];
}

}  // namespace

CheckStream inputStream;
CheckStream outputStream;
CheckStream answerStream;
const char* resultFileName = "";

void startUp(int argc, char** argv) {
  // A process may be started without even argument zero.
  int count = argc > 0 ? argc - 1 : 0;
  if (count != 3 && count != 4) finishCheck(CheckerError, usageText(argc > 0 ? argv[0] : nullptr));
  resultFileName = count == 4 ? argv[4] : "";
  openStream(inputStream, argv[1], Input);
  openStream(outputStream, argv[2], Output);
  openStream(answerStream, argv[3], Answer);
}

void openStream(CheckStream& stream, const char* name, StreamRole role) {
  stream.name = name;
  stream.role = role;
  stream.position = 0;
  stream.filled = 0;
  stream.file = openForReading(name);
  if (stream.file == NoFile) {
    stream.isOpen = false;
    stream.size = 0;
    if (role == Output) streamError(stream, join(textOf(MissingFileText), name), WrongFormat);
    setCurrent(stream, true);
    return;
  }
  stream.isOpen = true;
  stream.size = measureFileSize(name);
  setCurrent(stream, false);
  nextChar(stream);
}

void closeStream(CheckStream& stream) {
  if (stream.isOpen) (void)closeFile(stream.file);
  stream.isOpen = false;
}

int32_t measureFileSize(const char* name) {
  int64_t size = 0;
  if (!probeFileSize(name, size)) finishCheck(CheckerError, join(textOf(OpenErrorText), name));
  return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

void streamError(const CheckStream& stream, ShortText message, VerdictCode code) {
  if (stream.role == Output) finishCheck(code, message);
  finishCheck(CheckerError, join(join(join(message, " ("), stream.name), ")"));
}

void setCurrent(CheckStream& stream, bool atEnd) { stream.current = atEnd ? EndMarker : ' '; }

unsigned char currentChar(const CheckStream& stream) {
  if (atEnd(stream)) streamError(stream, textOf(ReadPastEndText), CheckerError);
  return stream.current;
}

unsigned char nextChar(CheckStream& stream) {
  unsigned char result = currentChar(stream);
  if (stream.isOpen) advance(stream);
  return result;
}

void skipChars(CheckStream& stream, CharSet set) {
  while (!atEnd(stream) && set.has(stream.current)) nextChar(stream);
}

void skipRestOfLine(CheckStream& stream) {
  while (!atEnd(stream) && !LineBreakSet.has(stream.current)) nextChar(stream);
  if (!atEnd(stream) && stream.current == '\r') nextChar(stream);
  if (!atEnd(stream) && stream.current == '\n') nextChar(stream);
}

ShortText readToken(CheckStream& stream, CharSet skipSet, CharSet stopSet) {
  skipChars(stream, skipSet);
  ShortText token{};
  while (!atEnd(stream) && !stopSet.has(stream.current)) {
    if (token.length == MaxTextLength) {
      streamError(stream, textOf(LineTooLongText), WrongFormat);
    }
    token.bytes[token.length++] = nextChar(stream);
  }
  return token;
}

ShortText readLine(CheckStream& stream) {
  ShortText line = readToken(stream, EmptySet, LineBreakSet);
  skipRestOfLine(stream);
  return line;
}

bool atEndAfterBlanks(CheckStream& stream) {
  skipChars(stream, BlankSet);
  return atEnd(stream);
}
