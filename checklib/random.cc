// The random source: seeding, reals in a range, permutations and distinct values.
#include <stdlib.h>
#include <string.h>

#include "checklib/random.h"

namespace checklib {

namespace {

uint64_t splitMix(uint64_t& seed) {
  uint64_t z = (seed += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// The values held at the positions that Fisher–Yates has moved, in a table of open addressing
// with room for twice as many as are put in: position p holds p unless the table says else.
struct Moved {
  uint64_t* keys;
  uint64_t* values;
  unsigned char* used;
  int shift;  // 64 − log2 of the slots: a key's slot is from the high bits of its hash
  uint64_t mask;

  uint64_t slot(uint64_t key) const {
    uint64_t i = (key * 0x9E3779B97F4A7C15u) >> shift;
    while (used[i] && keys[i] != key) i = (i + 1) & mask;
    return i;
  }
  uint64_t at(uint64_t key) const {
    uint64_t i = slot(key);
    return used[i] ? values[i] : key;
  }
  void put(uint64_t key, uint64_t value) const {
    uint64_t i = slot(key);
    keys[i] = key;
    values[i] = value;
    used[i] = 1;
  }
};

}  // namespace

void Random::seed(uint64_t seed) {
  for (uint64_t& word : state) word = splitMix(seed);
}

void Random::seed(int argc, char** argv) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (int i = 1; i < argc; ++i) {
    // The NUL after each argument is hashed too, so that "ab c" and "a bc" differ.
    for (const auto* at = reinterpret_cast<const unsigned char*>(argv[i]);; ++at) {
      hash = (hash ^ *at) * 0x100000001B3u;
      if (*at == 0) break;
    }
  }
  seed(hash);
}

double Random::realIn(double lo, double hi) {
  double width = hi - lo;
  if (!(lo < hi) || width - width != 0) {
    detail::stopGenerator("rnd.next(%g, %g): the range of reals is empty or too wide", lo, hi);
  }
  // Stored, the product is rounded before the sum: no compiler may fuse the two.
  volatile double scaled = width * real();
  double value = lo + scaled;
  if (value < hi) return value;
  // The largest double below hi, from its bits: hi > lo, so it is not the lowest double.
  uint64_t bitsOfHi;
  memcpy(&bitsOfHi, &hi, sizeof bitsOfHi);
  if (hi > 0) {
    --bitsOfHi;
  } else if (hi == 0) {
    bitsOfHi = 0x8000000000000001u;  // -denorm_min
  } else {
    ++bitsOfHi;
  }
  memcpy(&value, &bitsOfHi, sizeof value);
  return value;
}

void Random::permutation(long long* values, size_t n, long long first) {
  for (size_t i = 0; i < n; ++i) values[i] = first + static_cast<long long>(i);
  shuffle(values, n);
}

void Random::distinct(long long* values, size_t count, long long lo, long long hi) {
  if (count == 0) return;
  if (lo > hi) rangeIsEmpty();
  uint64_t size = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;  // 0: 2^64
  // cppcheck-suppress knownConditionTrueFalse ; the sum wraps to 0 for the whole 64-bit range
  if (size != 0 && count > size) {
    detail::stopGenerator("rnd.distinct: %llu distinct values cannot come from [%lld, %lld]",
                          static_cast<unsigned long long>(count), lo, hi);
  }
  uint64_t slots = 2;
  int shift = 63;
  for (; slots < 2 * static_cast<uint64_t>(count); slots *= 2) --shift;
  Moved moved{static_cast<uint64_t*>(malloc(slots * sizeof(uint64_t))),
              static_cast<uint64_t*>(malloc(slots * sizeof(uint64_t))),
              static_cast<unsigned char*>(calloc(slots, 1)), shift, slots - 1};
  if (moved.keys == nullptr || moved.values == nullptr || moved.used == nullptr) {
    detail::stopGenerator("rnd.distinct: no memory for %llu values",
                          static_cast<unsigned long long>(count));
  }
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t j = i + bounded(size - i);  // size 0 (2^64) minus i wraps to 2^64 - i, as wanted
    uint64_t taken = moved.at(j);
    moved.put(j, moved.at(i));
    uint64_t value = static_cast<uint64_t>(lo) + taken;
    values[i] = static_cast<long long>(value);
  }
  free(moved.keys);
  free(moved.values);
  free(moved.used);
}

void Random::rangeIsEmpty() { detail::stopGenerator("rnd: a range whose low end is above its high end"); }

void Random::noElement() { detail::stopGenerator("rnd.any: no element to choose from"); }

}  // namespace checklib
