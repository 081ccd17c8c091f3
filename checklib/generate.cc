// Generators: the start, the command line's options read and checked, and the stop on error.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "checklib/decimal.h"
#include "checklib/generate.h"
#include "checklib/run_state.h"
#include "platform/platform.h"

namespace checklib {

namespace {

using detail::run;

// The length of the name at the front of `text` (up to an '=' or its end), 0 where there is
// none.
size_t nameLength(const char* text) {
  bool letter = (*text >= 'a' && *text <= 'z') || (*text >= 'A' && *text <= 'Z') || *text == '_';
  if (!letter) return 0;
  size_t n = 1;
  for (char c; (c = text[n]) != 0 && c != '='; ++n) {
    bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '_' || c == '-';
    if (!part) return 0;
  }
  return n;
}

void addNamed(const char* name, size_t length, const char* value) {
  for (int i = 0; i < run.namedCount; ++i) {
    if (run.named[i].length == length && memcmp(run.named[i].name, name, length) == 0) {
      detail::stopGenerator("option %.*s is given twice", static_cast<int>(length), name);
    }
  }
  run.named[run.namedCount++] = detail::NamedOption{name, length, value};
}

// "option n" or "argument 2", for the messages.
void describe(char* label, size_t size, const char* name, int position) {
  if (name != nullptr) {
    (void)snprintf(label, size, "option %s", name);
  } else {
    (void)snprintf(label, size, "argument %d", position);
  }
}

void requireStart() {
  if (!run.generatorStarted) detail::stopGenerator("an option is read before startGenerator");
}

void endedByReturn() {
  flushOutput();
  if (!platform::closeFile(platform::standardFile(1))) {
    detail::stopGenerator("standard output failed to close: the test may be incomplete");
  }
}

}  // namespace

namespace detail {

// NOLINTNEXTLINE(cert-dcl50-cpp)
void stopGenerator(const char* format, ...) {
  char message[512];
  static const char prefix[] = "generator: ";
  memcpy(message, prefix, sizeof prefix - 1);
  va_list arguments;
  va_start(arguments, format);
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  int length = vsnprintf(message + sizeof prefix - 1, sizeof message - sizeof prefix, format,
                         arguments);
  va_end(arguments);
  size_t total = sizeof prefix - 1 + (length < 0 ? 0 : static_cast<size_t>(length));
  if (total > sizeof message - 2) total = sizeof message - 2;
  message[total++] = '\n';
  // What fails to reach standard error is lost: the status still tells.
  (void)platform::writeFile(platform::standardFile(2),
                            reinterpret_cast<const unsigned char*>(message), total);
  platform::endProcess(GeneratorFailed);
}

}  // namespace detail

void startGenerator(int argc, char** argv) {
  platform::commandLine(argc, argv);
  rnd.seed(argc, argv);
  auto count = static_cast<size_t>(argc);
  run.named = static_cast<detail::NamedOption*>(malloc(sizeof(detail::NamedOption) * count));
  run.positional = static_cast<const char**>(malloc(sizeof(const char*) * count));
  if (run.named == nullptr || run.positional == nullptr) {
    detail::stopGenerator("no memory for the options");
  }
  run.namedCount = run.positionals = 0;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    int dashes = argument[0] != '-' ? 0 : argument[1] != '-' ? 1 : 2;
    const char* name = argument + dashes;
    size_t length = nameLength(name);
    if (length != 0 && name[length] == '=') {
      addNamed(name, length, name + length + 1);
    } else if (length == 0 || dashes == 0) {
      run.positional[run.positionals++] = argument;  // a value, or a word such as "line"
    } else if (i + 1 < argc) {
      addNamed(name, length, argv[++i]);
    } else {
      detail::stopGenerator("option %s has no value: it ends the command line", name);
    }
  }
  if (!run.generatorStarted) {
    run.generatorStarted = true;
    if (atexit(endedByReturn) != 0) detail::stopGenerator("cannot arrange to finish the output");
  }
}

bool hasOption(const char* name) { return detail::optionValue(name, 0) != nullptr; }

int positionalCount() {
  requireStart();
  return run.positionals;
}

namespace detail {

const char* optionValue(const char* name, int position) {
  requireStart();
  if (name == nullptr) {
    return position >= 1 && position <= run.positionals ? run.positional[position - 1] : nullptr;
  }
  size_t length = strlen(name);
  for (int i = 0; i < run.namedCount; ++i) {
    if (run.named[i].length == length && memcmp(run.named[i].name, name, length) == 0) {
      return run.named[i].value;
    }
  }
  return nullptr;
}

}  // namespace detail

const char* option(const char* name) {
  const char* value = detail::optionValue(name, 0);
  if (value == nullptr) detail::stopGenerator("option %s is missing", name);
  return value;
}

const char* option(const char* name, const char* fallback) {
  const char* value = detail::optionValue(name, 0);
  return value == nullptr ? fallback : value;
}

const char* option(int position) {
  const char* value = detail::optionValue(nullptr, position);
  if (value == nullptr) {
    detail::stopGenerator("argument %d is missing: %d positional argument(s) given", position,
                          run.positionals);
  }
  return value;
}

namespace detail {

long long integerOption(const char* value, const char* name, int position,
                        long long lo, long long hi) {
  char label[128];
  describe(label, sizeof label, name, position);
  const char* at = value;
  bool negative = *at == '-';
  if (negative) ++at;
  // The magnitude, up to 2^63, whose negative is the lowest long long.
  uint64_t magnitude = 0;
  bool tooLarge = false;
  const char* digits = at;
  for (; *at >= '0' && *at <= '9'; ++at) {
    auto digit = static_cast<uint64_t>(*at - '0');
    if (magnitude > (uint64_t{1} << 63) / 10 ||
        magnitude * 10 + digit > (uint64_t{1} << 63)) {
      tooLarge = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (at == digits || *at != 0) {
    stopGenerator("%s is '%s', not an integer", label, value);
  }
  if (tooLarge || (!negative && magnitude > static_cast<uint64_t>(INT64_MAX))) {
    stopGenerator("%s is %s, outside [%lld, %lld]", label, value, lo, hi);
  }
  long long number = negative ? static_cast<long long>(0 - magnitude)
                              : static_cast<long long>(magnitude);
  if (number < lo || number > hi) {
    stopGenerator("%s is %s, outside [%lld, %lld]", label, value, lo, hi);
  }
  return number;
}

double realOption(const char* value, const char* name, int position, double lo,
                  double hi) {
  char label[128];
  describe(label, sizeof label, name, position);
  // The library's own reader, exact on every system, where a C library's strtod may not be.
  DecimalReader reader;
  reader.feed(reinterpret_cast<const unsigned char*>(value), strlen(value));
  if (*value == 0 || !reader.isNumber()) stopGenerator("%s is '%s', not a real", label, value);
  double number = reader.value();
  if (!(number >= lo && number <= hi)) {
    stopGenerator("%s is %s, outside [%.17g, %.17g]", label, value, lo, hi);
  }
  return number;
}

}  // namespace detail

}  // namespace checklib
