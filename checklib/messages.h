// The library's own texts: first those that every protocol writes, each in both languages (the
// comments of the checks the library ends itself, and the messages of the checking reads and
// the scores), then those that only the protocols other than the native one write, in English
// alone. The library's inside, not installed.
#pragma once

#include "checklib/text.h"

namespace checklib::detail {

constexpr LocalText ExtraOutputText = {
    // "Лишняя информация в выходном файле"
    "\x8B\xA8\xE8\xAD\xEF\xEF \xA8\xAD\xE4\xAE\xE0\xAC\xA0\xE6\xA8\xEF \xA2 "
    "\xA2\xEB\xE5\xAE\xA4\xAD\xAE\xAC \xE4\xA0\xA9\xAB\xA5",
    "Extra information in the output file"};
constexpr LocalText BadCodeText = {
    // "Неверный код результата проверки"
    "\x8D\xA5\xA2\xA5\xE0\xAD\xEB\xA9 \xAA\xAE\xA4 \xE0\xA5\xA7\xE3\xAB\xEC\xE2\xA0\xE2\xA0 "
    "\xAF\xE0\xAE\xA2\xA5\xE0\xAA\xA8",
    "Invalid check result code"};
constexpr LocalText CannotCreateText = {
    // "Невозможно создать файл с результатом проверки "
    "\x8D\xA5\xA2\xAE\xA7\xAC\xAE\xA6\xAD\xAE \xE1\xAE\xA7\xA4\xA0\xE2\xEC \xE4\xA0\xA9\xAB \xE1 "
    "\xE0\xA5\xA7\xE3\xAB\xEC\xE2\xA0\xE2\xAE\xAC \xAF\xE0\xAE\xA2\xA5\xE0\xAA\xA8 ",
    "Cannot create the result file "};
constexpr LocalText MissingFileText = {
    // "Отсутствует файл "
    "\x8E\xE2\xE1\xE3\xE2\xE1\xE2\xA2\xE3\xA5\xE2 \xE4\xA0\xA9\xAB ",
    "Missing file "};
constexpr LocalText OpenErrorText = {
    // "Ошибка открытия файла "
    "\x8E\xE8\xA8\xA1\xAA\xA0 \xAE\xE2\xAA\xE0\xEB\xE2\xA8\xEF \xE4\xA0\xA9\xAB\xA0 ",
    "Cannot open file "};
constexpr LocalText LineTooLongText = {
    // "Слишком длинная строка во входном файле"
    "\x91\xAB\xA8\xE8\xAA\xAE\xAC \xA4\xAB\xA8\xAD\xAD\xA0\xEF \xE1\xE2\xE0\xAE\xAA\xA0 "
    "\xA2\xAE \xA2\xE5\xAE\xA4\xAD\xAE\xAC \xE4\xA0\xA9\xAB\xA5",
    "Line too long in the input file"};
constexpr LocalText ReadErrorText = {
    // "Ошибка чтения файла"
    "\x8E\xE8\xA8\xA1\xAA\xA0 \xE7\xE2\xA5\xAD\xA8\xEF \xE4\xA0\xA9\xAB\xA0",
    "Error reading file"};
constexpr LocalText ReadPastEndText = {
    // "Чтение после конца файла"
    "\x97\xE2\xA5\xAD\xA8\xA5 \xAF\xAE\xE1\xAB\xA5 \xAA\xAE\xAD\xE6\xA0 \xE4\xA0\xA9\xAB\xA0",
    "Reading past the end of the file"};
constexpr LocalText NoVerdictText = {
    // "Проверка закончилась без вердикта"
    "\x8F\xE0\xAE\xA2\xA5\xE0\xAA\xA0 \xA7\xA0\xAA\xAE\xAD\xE7\xA8\xAB\xA0\xE1\xEC "
    "\xA1\xA5\xA7 \xA2\xA5\xE0\xA4\xA8\xAA\xE2\xA0",
    "The check ended without a verdict"};

// The texts of the checking reads, the scores and the validators (read.h).
constexpr LocalText WordText = {
    // "Слово "; a token's number follows
    "\x91\xAB\xAE\xA2\xAE ",
    "Token "};
constexpr LocalText LineText = {
    // "Строка "; a line's number follows
    "\x91\xE2\xE0\xAE\xAA\xA0 ",
    "Line "};
constexpr LocalText ColumnText = {
    // ", столбец "; a column's number follows
    ", \xE1\xE2\xAE\xAB\xA1\xA5\xE6 ",
    ", column "};
constexpr LocalText IntegerExpectedText = {
    // ": ожидалось целое число"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xAE\xE1\xEC \xE6\xA5\xAB\xAE\xA5 \xE7\xA8\xE1\xAB\xAE",
    ": expected an integer"};
constexpr LocalText RealExpectedText = {
    // ": ожидалось вещественное число"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xAE\xE1\xEC \xA2\xA5\xE9\xA5\xE1\xE2\xA2\xA5\xAD\xAD\xAE\xA5 "
    "\xE7\xA8\xE1\xAB\xAE",
    ": expected a real number"};
constexpr LocalText WordExpectedText = {
    // ": ожидалось слово"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xAE\xE1\xEC \xE1\xAB\xAE\xA2\xAE",
    ": expected a token"};
constexpr LocalText LineExpectedText = {
    // ": ожидалась строка"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xA0\xE1\xEC \xE1\xE2\xE0\xAE\xAA\xA0",
    ": expected a line"};
constexpr LocalText SpaceExpectedText = {
    // ": ожидался пробел"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xE1\xEF \xAF\xE0\xAE\xA1\xA5\xAB",
    ": expected a space"};
constexpr LocalText EolnExpectedText = {
    // ": ожидался конец строки"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xE1\xEF \xAA\xAE\xAD\xA5\xE6 \xE1\xE2\xE0\xAE\xAA\xA8",
    ": expected a line break"};
constexpr LocalText EofExpectedText = {
    // ": ожидался конец файла"
    ": \xAE\xA6\xA8\xA4\xA0\xAB\xE1\xEF \xAA\xAE\xAD\xA5\xE6 \xE4\xA0\xA9\xAB\xA0",
    ": expected the end of the file"};
constexpr LocalText FoundText = {
    // ", получено "; the quoted token or byte follows
    ", \xAF\xAE\xAB\xE3\xE7\xA5\xAD\xAE ",
    ", found "};
constexpr LocalText EndedText = {
    // ", но файл закончился"
    ", \xAD\xAE \xE4\xA0\xA9\xAB \xA7\xA0\xAA\xAE\xAD\xE7\xA8\xAB\xE1\xEF",
    ", but the file ended"};
constexpr LocalText OutOfRangeText = {
    // " вне отрезка ["; then min, ", ", max and "]"
    " \xA2\xAD\xA5 \xAE\xE2\xE0\xA5\xA7\xAA\xA0 [",
    " outside ["};
constexpr LocalText LongerText = {
    // " длиннее "; then the capacity and Bytes
    " \xA4\xAB\xA8\xAD\xAD\xA5\xA5 ",
    " longer than "};
constexpr LocalText BytesText = {
    // " байт"
    " \xA1\xA0\xA9\xE2",
    " bytes"};
constexpr LocalText NoRoomText = {
    // ": нет места в буфере на 0 байт"; a buffer must hold the NUL at least
    ": \xAD\xA5\xE2 \xAC\xA5\xE1\xE2\xA0 \xA2 \xA1\xE3\xE4\xA5\xE0\xA5 \xAD\xA0 0 "
    "\xA1\xA0\xA9\xE2",
    ": no room in a buffer of 0 bytes"};
constexpr LocalText BadScoreText = {
    // "Неверное число баллов: "; then the points, Of and the maximum
    "\x8D\xA5\xA2\xA5\xE0\xAD\xAE\xA5 \xE7\xA8\xE1\xAB\xAE \xA1\xA0\xAB\xAB\xAE\xA2: ",
    "Invalid score: "};
constexpr LocalText OfText = {
    // " из "
    " \xA8\xA7 ",
    " of "};

// The texts of interactors (interact.h).
constexpr LocalText SendFailedText = {
    // "Ошибка записи в программу участника"
    "\x8E\xE8\xA8\xA1\xAA\xA0 \xA7\xA0\xAF\xA8\xE1\xA8 \xA2 "
    "\xAF\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xE3 \xE3\xE7\xA0\xE1\xE2\xAD\xA8\xAA\xA0",
    "Cannot write to the contestant's program"};
constexpr LocalText CannotWriteText = {
    // "Ошибка записи файла "; the file's name follows
    "\x8E\xE8\xA8\xA1\xAA\xA0 \xA7\xA0\xAF\xA8\xE1\xA8 \xE4\xA0\xA9\xAB\xA0 ",
    "Cannot write the file "};
constexpr LocalText SendTooLongText = {
    // "Слишком длинный текст для участника"
    "\x91\xAB\xA8\xE8\xAA\xAE\xAC \xA4\xAB\xA8\xAD\xAD\xEB\xA9 \xE2\xA5\xAA\xE1\xE2 "
    "\xA4\xAB\xEF \xE3\xE7\xA0\xE1\xE2\xAD\xA8\xAA\xA0",
    "Text too long for the contestant"};
constexpr LocalText NoProcessText = {
    // "Нет такого процесса участника: "; the process's number follows
    "\x8D\xA5\xE2 \xE2\xA0\xAA\xAE\xA3\xAE \xAF\xE0\xAE\xE6\xA5\xE1\xE1\xA0 "
    "\xE3\xE7\xA0\xE1\xE2\xAD\xA8\xAA\xA0: ",
    "No such process of the contestant: "};
// The texts of multi-pass problems (pass.h).
constexpr LocalText NextPassNeedsKattisText = {
    // "Следующий проход есть только в протоколе kattis"
    "\x91\xAB\xA5\xA4\xE3\xEE\xE9\xA8\xA9 \xAF\xE0\xAE\xE5\xAE\xA4 \xA5\xE1\xE2\xEC "
    "\xE2\xAE\xAB\xEC\xAA\xAE \xA2 \xAF\xE0\xAE\xE2\xAE\xAA\xAE\xAB\xA5 kattis",
    "Another pass is only in the kattis protocol"};
constexpr char NextPassFile[] = "nextpass.in";
// "Интерактор должен вызываться со следующими параметрами:" and the arguments.
constexpr char NativeInteractorUsage[] =
    "\x88\xAD\xE2\xA5\xE0\xA0\xAA\xE2\xAE\xE0 \xA4\xAE\xAB\xA6\xA5\xAD "
    "\xA2\xEB\xA7\xEB\xA2\xA0\xE2\xEC\xE1\xEF \xE1\xAE \xE1\xAB\xA5\xA4\xE3\xEE\xE9\xA8\xAC\xA8 "
    "\xAF\xA0\xE0\xA0\xAC\xA5\xE2\xE0\xA0\xAC\xA8: <input file> <output file> [<answer file> "
    "[<result file>]]";
constexpr char KattisInteractorUsage[] = "Usage: interactor INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...]";
constexpr char CmsInteractorArguments[] =  // after the name
    " FROM_CONTESTANT TO_CONTESTANT [FROM_CONTESTANT TO_CONTESTANT...] < INPUT";
constexpr char NoFifoText[] = "Not a FIFO that opens: ";
constexpr char TestlibInteractorArguments[] = " INPUT OUTPUT [ANSWER [RESULT [-appes]]]";  // after the name

// How each protocol is called, for a call it refuses.
constexpr char KattisUsage[] =
    "Usage: validator INPUT ANSWER FEEDBACK_DIR [ARGUMENTS...] < OUTPUT";
constexpr char TestlibArguments[] = " INPUT OUTPUT ANSWER [RESULT [-appes]]";  // after the name
constexpr char CmsUsage[] = "Usage: checker INPUT ANSWER OUTPUT [batch | outputonly]";

constexpr char NoFeedbackFolderText[] = "No feedback folder ";
constexpr char CannotWriteFeedbackText[] = "Cannot write the feedback file ";
constexpr char WrongFormatPrefix[] = "Wrong output format: ";
constexpr char CheckerErrorPrefix[] = "Checker error: ";
constexpr char PointsOutOfRangeText[] = "Points out of range: ";
constexpr char CannotWriteOutcomeText[] = "Cannot write the outcome to standard output";

}  // namespace checklib::detail
