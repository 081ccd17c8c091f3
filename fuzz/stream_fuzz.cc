// Fuzz target: arbitrary bytes through the reading operations of one check stream, against
// the rules. Every result, every look-ahead and every ending (the 255-byte limit, a read
// failure, reading past the end) must be what the rules give; a line never holds a CR, an LF
// or a 26 and never exceeds 255 bytes.
//
// The checking reads of read.h run on the same stream, in either mode, and the score ends it:
// their values, and how they end the check, are held against the rules too (their messages'
// texts are the unit tests'). A run of equal integer or real reads is read as one array.
//
// Input: the role (bit 7: the file is given as runs, see fileBytes), the read chunk, the
// read-failure offset (2 bytes, 0xFFFF none), the op count n (modulo 64), n op bytes, then the
// file. An op byte's low 3 bits pick the operation, the next 3 bits the skip set, the top 2 the
// stop set; for a checking read (Checking) the next 3 bits pick the read, the top 2 its range,
// capacity or score.
#include <cstddef>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "checklib/read.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "fuzz/input.h"
#include "tests/support/memory_platform.h"
#include "tests/support/rules.h"
#include "tests/support/texts.h"

using namespace checklib;
using detail::openStream;

namespace {

enum Op {
  ReadLine,
  ReadToken,
  SkipRestOfLine,
  AtEndAfterBlanks,
  SkipChars,
  NextChar,
  CurrentChar,
  Checking
};

// The checking reads, and their parameters by the op's top 2 bits.
enum Read { Int, Real, Word, Line, End, SpaceOrEoln, Strict, Score };
constexpr long long IntRanges[4][2] = {
    {INT64_MIN, INT64_MAX}, {-5, 5}, {0, 1000000}, {-9223372036854775807 - 1, -1}};
constexpr double RealRanges[4][2] = {{-1e300, 1e300}, {-1, 1}, {0, 1e9}, {-HUGE_VAL, HUGE_VAL}};
constexpr size_t Capacities[4] = {1, 2, 9, 300};
constexpr int64_t Scores[4][2] = {{0, 10}, {121, 122}, {122, 200}, {3, 3}};

// The sets an op can use, each as the checker's CharSet and as a table for the rules. Sets of
// up to four bytes are skipped many bytes at a time, larger ones byte by byte; a 26 in a set
// must still end the stream.
struct Sets {
  static constexpr int Count = 8;
  bool member[Count][256] = {};
  CharSet sets[Count] = {};

  void add(int set, std::initializer_list<int> bytes) {
    for (int byte : bytes) {
      member[set][byte] = true;
      sets[set].words[byte >> 6] |= uint64_t{1} << (byte & 63);
    }
  }
  Sets() {
    add(1, {10, 13});
    add(2, {9, 10, 13, 32});
    for (int byte = 0; byte < 256; ++byte) add(3, {byte});
    add(4, {32});
    add(5, {0, 26, 255});
    add(6, {9, 32, 0x80});
    add(7, {'a', 'b', 'c', 'd', 'e'});
  }
};
const Sets sets;

const char* const Names[] = {"input.txt", "output.txt", "answer.txt"};
CheckStream* const Streams[] = {&inputStream, &outputStream, &answerStream};

// The parsed input, and the model that runs beside the real stream.
struct Run {
  const uint8_t* ops;
  size_t opCount;
  rules::Reader model;
  CheckStream* stream;
  rules::Ending expected;  // set once the model has ended the check
  std::string text;        // the model's token or line
};
Run run;

void expectLook() {
  if (run.stream->current != run.model.current)
    propertyFailed("the look-ahead differs from the rules");
  if (atEnd(*run.stream) != run.model.atEnd()) propertyFailed("the end differs from the rules");
}

// Checks one real result against the model's, once the model has not ended the check.
void expectText(const ShortText& real, const std::string& model, const bool (&stopSet)[256]) {
  std::string text = str(real);
  if (text != model) propertyFailed("a token or line differs from the rules");
  for (unsigned char byte : text) {
    if (byte == 26 || stopSet[byte]) propertyFailed("a token holds a 26 or a byte of its stop set");
  }
}

// Runs the model's step first: when it ends the check, the real step must end it too.
#define STEP(modelStep, realStep)                                         \
  do {                                                                    \
    if (!(modelStep)) {                                                   \
      run.expected = run.model.ending;                                    \
      realStep;                                                           \
      propertyFailed("the rules end the check here, the stream did not"); \
    }                                                                     \
  } while (0)

// One checking read, or the score. No local may need destroying, as in body().
void checking(uint8_t op) {
  rules::Reader& model = run.model;
  CheckStream& stream = *run.stream;
  int which = op >> 6;
  char buffer[300];
  switch ((op >> 3) & 7) {
    case Int: {
      long long value = 0;
      const long long* range = IntRanges[which];
      STEP(model.checkedInt(range[0], range[1], value), readInt(stream, range[0], range[1], "n"));
      if (readInt(stream, range[0], range[1], "n") != value) propertyFailed("readInt's value");
      break;
    }
    case Real: {
      double value = 0;
      const double* range = RealRanges[which];
      STEP(model.checkedReal(range[0], range[1], value), readReal(stream, range[0], range[1], "x"));
      if (readReal(stream, range[0], range[1], "x") != value) propertyFailed("readReal's value");
      break;
    }
    case Word: {
      size_t capacity = Capacities[which];
      STEP(model.checkedWord(capacity, run.text), readWord(stream, buffer, capacity, "w"));
      size_t length = readWord(stream, buffer, capacity, "w");
      if (std::string(buffer, length) != run.text || buffer[length] != '\0')
        propertyFailed("readWord's token");
      break;
    }
    case Line: {
      size_t capacity = Capacities[which];
      STEP(model.checkedLine(capacity, run.text), readLongLine(stream, buffer, capacity, "l"));
      size_t length = readLongLine(stream, buffer, capacity, "l");
      if (std::string(buffer, length) != run.text || buffer[length] != '\0')
        propertyFailed("readLine's line");
      break;
    }
    case End:
      STEP(model.checkedEnd(), readEnd(stream));
      readEnd(stream);
      break;
    case SpaceOrEoln:
      if (which & 1) {
        STEP(model.checkedEoln(), readEoln(stream));
        readEoln(stream);
      } else {
        STEP(model.checkedSpace(), readSpace(stream));
        readSpace(stream);
      }
      break;
    case Strict:
      model.strict = true;
      setStrict(stream);
      break;
    case Score: {
      // Only the output has what is left of it judged, and only it is open.
      if (model.role != rules::Reader::Output) break;
      int64_t points = Scores[which][0], maximum = Scores[which][1];
      if (points == maximum) {  // all the points: Ok
        run.expected = {true, rules::Ok, "note"};
        finishScore(points, maximum, textOf("note"));
      }
      bool onlyBlanks = false;
      STEP(model.atEndAfterBlanks(onlyBlanks), finishScore(points, maximum, textOf("note")));
      // The verdict code carries up to 121 points as they are, beyond that hundredths.
      int64_t shown = maximum <= 121 ? points : points * 100 / maximum;
      // Extra output: Ok, which finishing turns into the wrong format.
      int code = onlyBlanks ? static_cast<int>(PartiallyCorrect + shown) : rules::Ok;
      run.expected = {true, code, "note"};
      finishScore(points, maximum, textOf("note"));
    }
  }
}

// A run of `count` equal integer or real reads, read as one array by readInts or readReals,
// whose elements the rules read one by one, in strict mode with a space before each but the
// first. No local may need destroying, as in body().
void checkingArray(uint8_t op, size_t count) {
  rules::Reader& model = run.model;
  CheckStream& stream = *run.stream;
  const long long* ints = IntRanges[op >> 6];
  const double* reals = RealRanges[op >> 6];
  bool integers = ((op >> 3) & 7) == Int;
  long long intValues[64], expectedInts[64];
  double realValues[64], expectedReals[64];
#define READ_ARRAY()                                                               \
  (integers ? readInts(stream, intValues, count, ints[0], ints[1], "a")           \
            : readReals(stream, realValues, count, reals[0], reals[1], "p"))
  for (size_t i = 0; i < count; ++i) {
    STEP((i == 0 || !model.strict || model.checkedSpace()) &&
             (integers ? model.checkedInt(ints[0], ints[1], expectedInts[i])
                       : model.checkedReal(reals[0], reals[1], expectedReals[i])),
         READ_ARRAY());
  }
  READ_ARRAY();
#undef READ_ARRAY
  for (size_t i = 0; i < count; ++i) {
    if (integers ? intValues[i] != expectedInts[i] : realValues[i] != expectedReals[i])
      propertyFailed("an array's value");
  }
}

// No local of this function may need destroying: the check ends by a jump out of it.
void body() {
  rules::Reader& model = run.model;
  CheckStream& stream = *run.stream;
  STEP(model.openOver(memory.files[model.name]),
       openStream(stream, model.name.c_str(), static_cast<StreamRole>(model.role)));
  openStream(stream, model.name.c_str(), static_cast<StreamRole>(model.role));
  expectLook();
  for (size_t i = 0; i < run.opCount; ++i) {
    uint8_t op = run.ops[i];
    const bool(&skip)[256] = sets.member[(op >> 3) & 7];
    const bool(&stop)[256] = sets.member[op >> 6];
    CharSet skipSet = sets.sets[(op >> 3) & 7], stopSet = sets.sets[op >> 6];
    std::string& text = run.text;
    int byte = 0;
    bool answer = false;
    switch (op & 7) {
      case Checking: {
        // Equal integer or real reads in a row are one array's.
        size_t count = 1;
        while (i + count < run.opCount && run.ops[i + count] == op) ++count;
        int read = (op >> 3) & 7;
        if (count > 1 && (read == Int || read == Real)) {
          checkingArray(op, count);
          i += count - 1;
        } else {
          checking(op);
        }
        break;
      }
      case ReadLine: {
        STEP(model.readLine(text), readLine(stream));
        ShortText line = readLine(stream);
        expectText(line, text, sets.member[1]);
        break;
      }
      case ReadToken: {
        STEP(model.readToken(skip, stop, text), readToken(stream, skipSet, stopSet));
        expectText(readToken(stream, skipSet, stopSet), text, stop);
        break;
      }
      case SkipRestOfLine:
        STEP(model.skipRestOfLine(), skipRestOfLine(stream));
        skipRestOfLine(stream);
        break;
      case AtEndAfterBlanks:
        STEP(model.atEndAfterBlanks(answer), atEndAfterBlanks(stream));
        if (atEndAfterBlanks(stream) != answer)
          propertyFailed("atEndAfterBlanks differs from the rules");
        break;
      case SkipChars:
        STEP(model.skipChars(skip), skipChars(stream, skipSet));
        skipChars(stream, skipSet);
        break;
      case NextChar:
        STEP(model.nextChar(byte), nextChar(stream));
        if (nextChar(stream) != byte) propertyFailed("nextChar differs from the rules");
        break;
      case CurrentChar:
        STEP(model.currentChar(byte), currentChar(stream));
        if (currentChar(stream) != byte) propertyFailed("currentChar differs from the rules");
        break;
    }
    expectLook();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  resetProcess();
  run = Run{};
  rules::Reader& model = run.model;
  model.role = static_cast<rules::Reader::Role>((data[0] & 0x7F) % 3);
  model.name = Names[model.role];
  run.stream = Streams[model.role];
  memory.readChunk = readChunkOf(data[1], (data[0] & 0x80) != 0);
  unsigned failAt = data[2] << 8 | data[3];
  run.opCount = data[4] % 64;  // long enough to read many lines, short enough to be quick
  if (size < 5 + run.opCount) return 0;
  run.ops = data + 5;
  const uint8_t* bytes = run.ops + run.opCount;
  MemoryFile& file = memory.files[model.name];
  file.bytes = fileBytes(std::string(reinterpret_cast<const char*>(bytes), data + size - bytes),
                         (data[0] & 0x80) != 0);
  // Failures reach further into files given as runs.
  file.failReadAt = failAt == 0xFFFF ? -1 : int64_t{failAt} * ((data[0] & 0x80) != 0 ? 16 : 1);

  memory.console.push_back({ConsoleEvent::Init, 0, {}});  // the entry has made the console ready
  bool ended = runUntilEnd(body);
  if (ended != run.expected.ended) propertyFailed("the check ended, the rules go on");
  if (!ended) return 0;
  if (!model.commentKnown) {
    // A checking read rejected what it found: the verdict is the rules', the text the units'.
    int code = run.expected.code;
    if (memory.exitStatus != code) propertyFailed("a checking read's verdict differs from the rules");
    // The comment is the console's last line, and a checker error's ends with the file's name.
    std::string console = consoleBytes();
    std::string named = " (" + rules::quoteName(model.name) + ") \r\n";
    bool endsNamed = console.size() >= named.size() &&
                     console.compare(console.size() - named.size(), named.size(), named) == 0;
    if ((code == rules::CheckerError) != endsNamed)
      propertyFailed("a checking read's error names the file otherwise than the rules");
    return 0;
  }
  rules::Reader* output = model.role == rules::Reader::Output ? &model : nullptr;
  rules::Outcome outcome =
      rules::finish(run.expected, {{ConsoleEvent::Init, 0, {}}}, rules::ResultTarget{}, output);
  if (memory.console != outcome.console)
    propertyFailed("the console report differs from the rules");
  if (memory.exitStatus != outcome.exitStatus)
    propertyFailed("the exit status differs from the rules");
  return 0;
}
