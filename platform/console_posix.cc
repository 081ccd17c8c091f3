// The console and the speaker on POSIX systems.
#include "platform/platform.h"

#include <unistd.h>

#include "checklib/cp866.h"
#include "checklib/utf8.h"
#include "platform/shared_posix.h"

namespace checklib::platform {

// Console
//
// Off a terminal the report is the raw code page 866 bytes, as a judge expects them. On a
// terminal, which speaks UTF-8 and ANSI escape sequences, each byte is sent as the character
// a PC screen shows for it and colours become SGR sequences.

int consoleFile = 1;
bool colourChanged;

namespace {

enum class Screen : uint8_t { NotAsked, Terminal, Other };
Screen screen;

// Whether standard output is a terminal, asked at the first use: a run that reports only in
// its result file never needs to know, and is spared the system call.
bool onTerminal() {
  if (screen == Screen::NotAsked) {
    screen = isatty(consoleFile) == 1 ? Screen::Terminal : Screen::Other;
  }
  return screen == Screen::Terminal;
}

// ANSI foreground codes of the PC palette; the PC orders blue, green, red in its bits, ANSI
// red, green, blue. The bright half (8 to 15) is the same order from 90.
constexpr unsigned char AnsiForeground[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                              90, 94, 92, 96, 91, 95, 93, 97};

}  // namespace

void initConsole() {
  // Nothing to make ready: whether there is a terminal is asked at the first use.
}

void useErrorConsole() {
  consoleFile = 2;
  screen = Screen::NotAsked;
}

void setTextColour(uint8_t colour) {
  if (!onTerminal()) return;
  unsigned code = AnsiForeground[colour & 0x0F];
  const unsigned char sequence[] = {0x1B, '[', static_cast<unsigned char>('0' + code / 10),
                                    static_cast<unsigned char>('0' + code % 10), 'm'};
  (void)writeAll(consoleFile, sequence, sizeof sequence);
  colourChanged = true;
}

namespace {

// Sends the bytes as the characters a PC screen shows for them, off the path of a run whose
// report is not on a terminal, as a judge's never is.
CHECKLIB_COLD_PATH void writeScreenCharacters(const unsigned char* bytes, size_t count) {
  // A text is at most 255 bytes, so it goes out in one write; a longer one in several.
  unsigned char utf8[255 * 3];
  unsigned char* end = utf8;
  for (size_t i = 0; i < count; ++i) {
    if (end + 3 > utf8 + sizeof utf8) {
      (void)writeAll(consoleFile, utf8, static_cast<size_t>(end - utf8));
      end = utf8;
    }
    end = appendUtf8(end, PcScreenCharacters[bytes[i]]);
  }
  (void)writeAll(consoleFile, utf8, static_cast<size_t>(end - utf8));
}

}  // namespace

void writeConsole(const unsigned char* bytes, size_t count) {
  if (onTerminal()) {
    writeScreenCharacters(bytes, count);
  } else {
    (void)writeAll(consoleFile, bytes, count);
  }
}

// Speaker

void playTone(unsigned, unsigned) {
  // The terminal's bell makes the sound and takes its own time; there is no speaker to hold.
  static const unsigned char bell = 7;
  if (onTerminal()) (void)writeAll(consoleFile, &bell, 1);
}

}  // namespace checklib::platform
