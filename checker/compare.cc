#include "checker/compare.h"

ShortText foldCyrillicUpper(ShortText text) {
  for (int i = 0; i < text.length; ++i) {
    unsigned char& byte = text.bytes[i];
    if (byte >= 0xA0 && byte <= 0xAF) {
      byte = static_cast<unsigned char>(byte - 0x20);  // а..п
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      byte = static_cast<unsigned char>(byte - 0x50);  // р..я
    }
  }
  return text;
}
