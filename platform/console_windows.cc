// The console and the speaker on Windows.
#include "platform/platform.h"

#include <windows.h>

#include "checklib/cp866.h"
#include "platform/shared_windows.h"

namespace checklib::platform {

// Console
//
// Off a console the report is the raw code page 866 bytes, as a judge expects them. On a
// console each byte is written in UTF-16 as the character a PC screen shows for it, and the
// colours are console attributes, whose 16 foreground colours are the PC palette itself.

HANDLE standardOutput;
WORD startAttributes = 7;  // light grey on black, where the console cannot tell its own
bool colourChanged;

namespace {

bool onConsole;

constexpr WORD ForegroundBits = 0x000F;
constexpr WORD BackgroundBits = 0x00F0;

DWORD consoleFile = STD_OUTPUT_HANDLE;

}  // namespace

void initConsole() {
  standardOutput = GetStdHandle(consoleFile);
  DWORD mode;
  onConsole = GetConsoleMode(standardOutput, &mode) != 0;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (onConsole && GetConsoleScreenBufferInfo(standardOutput, &info)) {
    startAttributes = info.wAttributes;
  }
}

void useErrorConsole() {
  consoleFile = STD_ERROR_HANDLE;
  initConsole();
}

void setTextColour(uint8_t colour) {
  if (!onConsole) return;
  WORD attributes = (startAttributes & BackgroundBits) | (colour & ForegroundBits);
  (void)SetConsoleTextAttribute(standardOutput, attributes);
  colourChanged = true;
}

void writeConsole(const unsigned char* bytes, size_t count) {
  if (!onConsole) {
    (void)writeAll(standardOutput, bytes, count);
    return;
  }
  // The console's processed output gives 10 and 13 their meaning; every other byte is its
  // picture. A text is at most 255 bytes, so it goes out in one write; a longer one in several.
  wchar_t text[255];
  while (count > 0) {
    DWORD n = count < 255 ? static_cast<DWORD>(count) : 255;
    for (DWORD i = 0; i < n; ++i) text[i] = static_cast<wchar_t>(PcScreenCharacters[bytes[i]]);
    DWORD written;
    (void)WriteConsoleW(standardOutput, text, n, &written, nullptr);
    bytes += n;
    count -= n;
  }
}

// Speaker

void playTone(unsigned frequency, unsigned milliseconds) { (void)Beep(frequency, milliseconds); }

}  // namespace checklib::platform
