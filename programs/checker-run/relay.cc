// The transcript: checker-run between the two programs of an interaction, copying each
// direction as it comes and writing down each piece with its side and time.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "programs/checker-run/run.h"

namespace checker_run {

using platform::FileHandle;
using platform::NoFile;

namespace {

// Bytes held for one direction while its reader does not take them; a source is not read
// while its direction's are all held.
constexpr size_t HeldRoom = size_t{1} << 20;

struct Direction {
  const char* side;  // who writes, as the transcript names it
  FileHandle from, to;
  unsigned char* held;
  size_t head, tail;
  const char* fifo;  // the FIFO `to` opens once its reader has come, or null
};

constexpr const char* SideNames[2] = {"solution", "interactor"};

bool transcriptWritten = true;

void note(FileHandle transcript, const char* text, size_t length) {
  if (transcript == NoFile) return;
  if (!platform::writeFile(transcript, reinterpret_cast<const unsigned char*>(text), length)) {
    transcriptWritten = false;
  }
}

// One line: the time, the side, and the bytes with those that are not plain text escaped.
void notePiece(FileHandle transcript, int64_t at, const char* side, const char* what,
               const unsigned char* bytes, size_t count) {
  char line[64 + 4 * 4096];
  int n = snprintf(line, 64, "%11.6f %-10s %s", static_cast<double>(at) / 1e6, side, what);
  size_t length = n > 0 ? static_cast<size_t>(n) : 0;
  for (size_t i = 0; i < count; ++i) {
    if (length + 8 > sizeof line) {
      note(transcript, line, length);
      length = 0;
    }
    unsigned char c = bytes[i];
    if (c == '\n') {
      line[length++] = '\\';
      line[length++] = 'n';
    } else if (c == '\\') {
      line[length++] = '\\';
      line[length++] = '\\';
    } else if (c < 0x20 || c == 0x7F) {
      length += static_cast<size_t>(snprintf(line + length, 5, "\\x%02X", c));
    } else {
      line[length++] = static_cast<char>(c);
    }
  }
  line[length++] = '\n';
  note(transcript, line, length);
}

void noteEnd(FileHandle transcript, int64_t at, int which, const platform::ProgramEnd& end) {
  char what[96];
  (void)snprintf(what, sizeof what, end.crashed ? "ended: crashed (%ld)" : "ended: exit %ld",
                 end.code);
  notePiece(transcript, at, SideNames[which], what, nullptr, 0);
}

void closeOnce(FileHandle& file) {
  if (file != NoFile) (void)platform::closeFile(file);
  file = NoFile;
}

// Sends what is held, as far as the reader takes it now; false when nothing could go.
bool pass(Direction& d, FileHandle transcript, int64_t start) {
  if (d.head == d.tail || d.to == NoFile) return false;
  long sent = platform::writeSome(d.to, d.held + d.head, d.tail - d.head);
  if (sent < 0) {
    // Its reader has gone: what it did not take is lost, as it would be on a judge.
    notePiece(transcript, platform::clockMicroseconds() - start, d.side == SideNames[0]
                                                                    ? SideNames[1]
                                                                    : SideNames[0],
              "stopped reading", nullptr, 0);
    closeOnce(d.to);
    d.head = d.tail = 0;
    return false;
  }
  d.head += static_cast<size_t>(sent);
  if (d.head == d.tail) d.head = d.tail = 0;
  return sent > 0;
}

}  // namespace

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one poll loop over the four pipes and the clock
bool relay(FileHandle fromSolution, FileHandle toInteractor, FileHandle fromInteractor,
           FileHandle toSolution, platform::ProgramHandle* programs, Ending* endings,
           int64_t start, int64_t limit, FileHandle transcript, const char* const* fifos) {
  static unsigned char heldBytes[2][HeldRoom];
  Direction directions[2] = {
      {SideNames[0], fromSolution, toInteractor, heldBytes[0], 0, 0, fifos ? fifos[0] : nullptr},
      {SideNames[1], fromInteractor, toSolution, heldBytes[1], 0, 0, fifos ? fifos[1] : nullptr}};
  for (const Direction& d : directions) {
    if (d.to != NoFile) platform::makeSendable(d.to);
  }
  int running = 2;
  for (;;) {
    bool moved = false;
    // Once both programs have ended, a pipe that has nothing to read now never will: a FIFO
    // whose writer never came shows no end.
    bool ended = running == 0;
    for (Direction& d : directions) {
      if (d.to == NoFile && d.fifo != nullptr) {
        d.to = platform::openFifoNow(d.fifo, true);
        if (d.to != NoFile) d.fifo = nullptr;
      }
      moved = pass(d, transcript, start) || moved;
      // A writer that closed its end: once all it wrote has gone, its reader sees the end.
      if (d.from == NoFile && d.head == d.tail) {
        closeOnce(d.to);
        d.fifo = nullptr;
      }
    }
    FileHandle sources[2];
    for (int i = 0; i < 2; ++i) {
      const Direction& d = directions[i];
      sources[i] = d.tail < HeldRoom ? d.from : NoFile;
    }
    bool holding = directions[0].head != directions[0].tail ||
                   directions[1].head != directions[1].tail;
    // With nothing left to copy, the programs' ends are waited for alone.
    bool copying = sources[0] != NoFile || sources[1] != NoFile;
    unsigned ready = copying ? platform::waitReadable(sources, 2, holding || moved ? 1 : 10) : 0;
    if (!copying && running > 0) {
      platform::ProgramEnd end;
      int which = platform::waitPrograms(programs, 2, 10, end);
      if (which >= 0) {
        int64_t now = platform::clockMicroseconds() - start;
        endings[which] = {true, running == 2, end, now};
        --running;
        noteEnd(transcript, now, which, end);
      }
    }
    for (int i = 0; i < 2; ++i) {
      if ((ready & (1u << i)) == 0) continue;
      Direction& d = directions[i];
      long got = platform::readFile(d.from, d.held + d.tail, HeldRoom - d.tail);
      int64_t at = platform::clockMicroseconds() - start;
      if (got > 0) {
        notePiece(transcript, at, d.side, "> ", d.held + d.tail, static_cast<size_t>(got));
        d.tail += static_cast<size_t>(got);
      } else {
        notePiece(transcript, at, d.side, "closed its output", nullptr, 0);
        closeOnce(d.from);
      }
    }
    platform::ProgramEnd end;
    int64_t now = platform::clockMicroseconds();
    int which = platform::waitPrograms(programs, 2, 0, end);
    if (which >= 0) {
      endings[which] = {true, running == 2, end, now - start};
      --running;
      noteEnd(transcript, now - start, which, end);
    }
    if (running == 0 && directions[0].from == NoFile && directions[1].from == NoFile) break;
    if (ended && ready == 0) break;
    if (now - start > limit) {
      for (int i = 0; i < 2; ++i) platform::stopProgram(programs[i]);
      notePiece(transcript, now - start, "", "time limit: both stopped", nullptr, 0);
      while (platform::waitPrograms(programs, 2, -1, end) >= 0) {
      }
      break;
    }
  }
  for (Direction& d : directions) {
    closeOnce(d.from);
    closeOnce(d.to);
  }
  return transcriptWritten;
}

}  // namespace checker_run
