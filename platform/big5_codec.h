#pragma once
// Big5 (the Windows code page 950) <-> Unicode, lossless both ways for every
// byte sequence: bytes that are not valid Big5 map to private code points
// (U+F0000 + byte) and back; the user-defined area FA40-FEFE maps to
// U+E000... as Windows does.

#include <string>

namespace quillo {

std::u32string big5ToUcs4(const std::string& big5);
std::string ucs4ToBig5(const std::u32string& text);

std::string big5ToUtf8(const std::string& big5);
std::string utf8ToBig5(const std::string& utf8);

// The Unicode character of one Big5 character (1 or 2 bytes), or U+FFFD when
// the bytes are not a valid Big5 character.
char32_t big5CharToUcs4(const char* bytes, int count);

}  // namespace quillo
