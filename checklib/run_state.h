// A run's state: everything the library keeps from one call to the next, in one record, and the
// protocol's reading of the check files, which is part of it. The library's inside, not
// installed.
//
// A process starts with `run` as Run{} has it, and a fresh Run{} is the whole of a reset: the
// tests, which run check after check in one process, assign one between checks, and nothing
// outside this record needs putting back. Not in it: storage (the read blocks, the
// interaction's send and spill buffers, the generator's output buffer, the scratch of paths and
// formatted texts), whose bytes are always written before they are read; a cache of what its
// inputs decide (the tolerance's tables of close_numbers.cc); what belongs to the process
// rather than to a run (the exit handlers registered, the processor's features); and the
// platform's own records, which a test replaces with a platform of its own.
//
// The record is data that the program's file holds, not zeros as the storage is. Kept small,
// it ends in the page where the zeros begin, which the start of a process touches anyway; a
// larger one would cost a one-line run page faults of its own.
#pragma once

#include <stddef.h>

#include "checklib/protocol.h"
#include "checklib/random.h"
#include "checklib/read.h"
#include "checklib/stream.h"
#include "checklib/stream_file.h"
#include "checklib/text.h"
#include "platform/platform.h"

namespace checklib::detail {

/// A set as a table of 256 flags: one load a byte, where the token readers test every byte.
struct ByteTable {
  bool in[256];

  bool has(unsigned char byte) const { return in[byte]; }
};

constexpr ByteTable tableOf(CharSet set) {
  ByteTable table{};
  for (int byte = 0; byte < 256; ++byte) table.in[byte] = set.has(static_cast<unsigned char>(byte));
  return table;
}

/// How the protocol in use reads the check files, which follows from RunFlags::utf8 alone: the
/// bytes that end a token, a line, and a token that SpaceSet separates. In the native protocol a
/// byte 26 ends the stream, so it ends all three (blocks may hold one, although the look-ahead
/// never is one); elsewhere it is data.
struct Reading {
  ByteTable tokenStop;
  ByteTable lineStop;
  ByteTable wordStop;
};

/// The reading of the native protocol (utf8 false) or of the others: the one place the tables
/// are made, for the start of a run and for a protocol's start-up alike.
constexpr Reading readingOf(bool utf8) {
  CharSet end = utf8 ? EmptySet : charSet(EndMarker);
  CharSet token = charSet(9, 10, 13, 32), line = charSet(10, 13);
  CharSet word = charSet(9, 10, 11, 12, 13, 32);
  for (int i = 0; i < 4; ++i) {
    token.words[i] |= end.words[i];
    line.words[i] |= end.words[i];
    word.words[i] |= end.words[i];
  }
  return Reading{tableOf(token), tableOf(line), tableOf(word)};
}

/// One for each check file.
constexpr size_t StreamFileCount = 3;

/// A generator's option given as NAME=VALUE, the name `length` bytes long.
struct NamedOption {
  const char* name;
  size_t length;
  const char* value;
};

struct Run {
  // How the protocol reads the check files: first, where the token readers' loops find the
  // tables at the record's own address, as they would a table of their own. Run{} is the
  // native protocol's, as `flags` below.
  Reading reading = readingOf(false);

  // The check files, behind inputStream, outputStream, answerStream and resultFileName.
  CheckStream input{};
  CheckStream output{};
  CheckStream answer{};
  const char* resultFileName = "";
  StreamFile files[StreamFileCount]{};
  const char* answerName = nullptr;  // the answer's, while start-up has not reached it

  // The protocol, and whether the output's first byte waits: runFlags, which the API's inline
  // functions read. The reading follows from its utf8 (readingOf), in useUtf8Protocol as here.
  RunFlags flags{false, false};
  bool appes = false;           // testlib's result file in XML
  bool verdictAwaited = false;  // a check has started and finishCheck has not been entered
  int extraCount = 0;           // the arguments behind its own, for extraArgument
  char** extraArguments = nullptr;
  Report report = nullptr;               // how it reports a verdict; null for the native one
  const char* feedbackFolder = nullptr;  // the kattis protocol's, as given

  // A validator: where streamError goes, which ends the process (null in a checker), and the
  // protocol's statuses.
  void (*invalidInput)(const ShortText& message) = nullptr;
  int validStatus = ValidInput;
  int invalidStatus = InvalidInput;

  // An interaction. fetchOutput is where the contestant's output comes from: it first sends
  // what is due to the contestant, who may be waiting for it, and gives what was taken while a
  // send waited before it reads the pipe; null in a check, whose output is read from its file.
  // finishCheck calls endSending before the verdict is settled: what is due goes to the
  // contestant and the pipe to it is closed, so that a contestant waiting for more input ends;
  // null in a check.
  long (*fetchOutput)(unsigned char* buffer, size_t capacity) = nullptr;
  void (*endSending)() = nullptr;
  size_t pendingCount = 0;                // bytes sent and not yet flushed
  size_t spillTaken = 0, spillCount = 0;  // of what the contestant wrote while a send waited
  platform::FileHandle toContestant = platform::NoFile;
  platform::FileHandle fromContestant = platform::NoFile;
  const char* handOverName = nullptr;  // the file for the checker after the interactor
  platform::FileHandle handOverFile = platform::NoFile;
  int processCount = 1;  // the contestant's processes, one but in a cms interaction
  int talkingTo = 0;     // the process sends and reads go to
  platform::FileHandle nextPassFile = platform::NoFile;  // the next pass's input
  // Called by the kattis protocol's report of a verdict, once, when a next pass's input has been
  // begun: a verdict is the last pass, and the judge takes a nextpass.in left beside any status
  // but 42 for its own error, so the file is taken away. Null while there is none.
  void (*dropNextPass)() = nullptr;
  bool contestantGone = false;

  // A generator.
  Random random{};  // rnd
  NamedOption* named = nullptr;
  const char** positional = nullptr;
  int namedCount = 0;
  int positionals = 0;
  size_t printed = 0;  // bytes in the output buffer
  bool generatorStarted = false;
};

/// The run's state: a fresh Run{} when the process starts.
extern Run run;

/// From now on the streams are read as every protocol but the native one reads them: a byte 26
/// is data.
inline void useUtf8Protocol() {
  run.flags.utf8 = true;
  run.reading = readingOf(run.flags.utf8);
}

}  // namespace checklib::detail
