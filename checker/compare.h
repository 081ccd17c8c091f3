// The checker's one tolerance: the case of the Russian letters.
#pragma once

#include "checklib/text.h"

/// Upper-cases the 32 Russian letters а to я of code page 866; every other byte stays.
ShortText foldCyrillicUpper(ShortText text);
