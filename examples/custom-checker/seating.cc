// seating-checker INPUT OUTPUT ANSWER [RESULT]: the checker of a problem with many right
// answers, which no standard checker can judge against the jury's one.
//
// The problem: n guests (the input's first token, 2 <= n <= 1000000) are to be seated on the
// seats 1 to n, and guest i must not get seat i. The output gives each guest's seat in order:
// n numbers, a permutation of 1..n. A permutation that leaves no guest on their own seat is
// accepted; one that leaves f guests there earns 10 * (n - f) / n of 10 points, as partial
// credit. The jury's answer file is not read: any such seating is as good as the jury's.
//
// Comments are code page 866 bytes, written out as escapes with the Russian text beside them.
#include <checklib/stream.h>
#include <checklib/verdict.h>

#include <stdint.h>

using namespace checklib;

namespace {

constexpr uint32_t MaxGuests = 1000000;
constexpr int FullPoints = 10;

// "Неверное число гостей"
constexpr char BadGuestCount[] =
    "\x8D\xA5\xA2\xA5\xE0\xAD\xAE\xA5 \xE7\xA8\xE1\xAB\xAE \xA3\xAE\xE1\xE2\xA5\xA9";
// "Гость "
constexpr char Guest[] = "\x83\xAE\xE1\xE2\xEC ";
// ": вывод закончился"
constexpr char OutputEnded[] = ": \xA2\xEB\xA2\xAE\xA4 \xA7\xA0\xAA\xAE\xAD\xE7\xA8\xAB\xE1\xEF";
// " не число"
constexpr char NotANumber[] = " \xAD\xA5 \xE7\xA8\xE1\xAB\xAE";
// ": места "
constexpr char NoSuchSeat[] = ": \xAC\xA5\xE1\xE2\xA0 ";
// " нет"
constexpr char NoSuchSeatEnd[] = " \xAD\xA5\xE2";
// ": место "
constexpr char SeatTaken[] = ": \xAC\xA5\xE1\xE2\xAE ";
// " уже занято"
constexpr char SeatTakenEnd[] = " \xE3\xA6\xA5 \xA7\xA0\xAD\xEF\xE2\xAE";
// "На своих местах: "
constexpr char OwnSeats[] = "\x8D\xA0 \xE1\xA2\xAE\xA8\xE5 \xAC\xA5\xE1\xE2\xA0\xE5: ";
// " из "
constexpr char Of[] = " \xA8\xA7 ";

bool taken[MaxGuests + 1];  // taken[s]: some guest has seat s

// `text` followed by `value` in decimal.
ShortText joinNumber(ShortText text, uint32_t value) {
  char digits[11];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) appendBytes(text, &digits[--n], 1);
  return text;
}

// `token` as a number of digits alone; any value above `limit` comes back as limit + 1.
// False when the token is empty or holds anything but digits.
bool readNumber(const ShortText& token, uint32_t limit, uint32_t& value) {
  if (token.length == 0) return false;
  value = 0;
  for (int i = 0; i < token.length; ++i) {
    unsigned char c = token.bytes[i];
    if (c < '0' || c > '9') return false;
    if (value <= limit) value = value * 10 + (c - '0');
  }
  if (value > limit) value = limit + 1;
  return true;
}

ShortText aboutGuest(uint32_t guest) { return joinNumber(textOf(Guest), guest); }

}  // namespace

int main(int argc, char** argv) {
  initConsole();
  startUp(argc, argv);

  // A fault in the jury's input is the checker's error, reported with the file's name.
  uint32_t n = 0;
  if (!readNumber(readToken(inputStream, BlankSet, BlankSet), MaxGuests, n) || n == 0 ||
      n > MaxGuests) {
    streamError(inputStream, textOf(BadGuestCount), CheckerError);
  }

  uint32_t ownSeats = 0;
  for (uint32_t guest = 1; guest <= n; ++guest) {
    // A token longer than 255 bytes ends the check as a wrong format, inside readToken.
    ShortText token = readToken(outputStream, BlankSet, BlankSet);
    if (token.length == 0) finishCheck(WrongAnswer, join(aboutGuest(guest), OutputEnded));
    uint32_t seat = 0;
    if (!readNumber(token, n, seat)) {
      ShortText quoted = join(join(join(aboutGuest(guest), ": '"), token), "'");
      finishCheck(WrongFormat, join(quoted, NotANumber));
    }
    if (seat == 0 || seat > n) {
      ShortText comment = join(join(aboutGuest(guest), NoSuchSeat), token);
      finishCheck(WrongAnswer, join(comment, NoSuchSeatEnd));
    }
    if (taken[seat]) {
      ShortText comment = joinNumber(join(aboutGuest(guest), SeatTaken), seat);
      finishCheck(WrongAnswer, join(comment, SeatTakenEnd));
    }
    taken[seat] = true;
    if (seat == guest) ++ownSeats;
  }

  // Ok turns into the wrong format of extra output when more than blanks follows, so partial
  // credit asks first: extra output is wrong whatever the seating earns.
  if (ownSeats == 0 || !atEndAfterBlanks(outputStream)) finishCheck(Ok, ShortText{});
  ShortText comment = joinNumber(join(joinNumber(textOf(OwnSeats), ownSeats), Of), n);
  auto points = static_cast<int>(uint64_t{FullPoints} * (n - ownSeats) / n);
  if (points == 0) finishCheck(WrongAnswer, comment);
  // The verdict shows "PC" and the points, the result file the code itself.
  finishCheck(static_cast<VerdictCode>(PartiallyCorrect + points), comment);
}
