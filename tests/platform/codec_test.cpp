// Big5 <-> Unicode: every byte sequence comes back unchanged, and the
// characters forms use decode to what Windows shows for them.
#include <gtest/gtest.h>

#include <string>

#include "big5_codec.h"

namespace quillo {
namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(Big5Codec, EverySingleByteComesBack) {
    for (int b = 0; b < 256; ++b) {
        const std::string in(1, static_cast<char>(b));
        EXPECT_EQ(ucs4ToBig5(big5ToUcs4(in)), in) << "byte " << b;
        EXPECT_EQ(utf8ToBig5(big5ToUtf8(in)), in) << "byte " << b;
    }
}

TEST(Big5Codec, EveryTwoByteSequenceComesBack) {
    int failures = 0;
    for (int hi = 0; hi < 256; ++hi)
        for (int lo = 0; lo < 256; ++lo) {
            const std::string in = bytes({hi, lo});
            if (ucs4ToBig5(big5ToUcs4(in)) != in || utf8ToBig5(big5ToUtf8(in)) != in) {
                if (++failures < 10) ADD_FAILURE() << std::hex << "pair " << hi << " " << lo;
            }
        }
    EXPECT_EQ(failures, 0);
}

// All pairs in one text: a byte that is not a character must not swallow
// the lead byte of the character after it.
TEST(Big5Codec, AllPairsInOneTextComeBack) {
    std::string in;
    for (int hi = 0x80; hi < 256; ++hi)
        for (int lo = 0; lo < 256; ++lo) in += bytes({hi, lo});
    in += bytes({0xA4});  // a lead byte at the very end
    EXPECT_EQ(ucs4ToBig5(big5ToUcs4(in)), in);
    EXPECT_EQ(utf8ToBig5(big5ToUtf8(in)), in);
}

TEST(Big5Codec, KnownCharacters) {
    struct Case {
        std::string big5;
        char32_t unicode;
    } cases[] = {
        {bytes({0xA1, 0x40}), U'\u3000'},   // full-width space, the empty-value mark
        {bytes({0xA3, 0xE1}), U'\u20AC'},   // euro sign
        {bytes({0xFA, 0x40}), U'\uE000'},   // first user-defined character
        {bytes({0xFE, 0xFE}), U'\uE310'},   // last user-defined character
        {bytes({0xB3, 0x5C}), U'\u8A31'},   // 許: second byte is a backslash
        {bytes({0xA4, 0x40}), U'\u4E00'},   // 一
        {bytes({0xA4, 0x51}), U'\u5341'},   // 十 (A2CC names it too)
        {bytes({0xA4, 0xCA}), U'\u5345'},   // 卅 (A2CE names it too)
        {bytes({0xA2, 0xA4}), U'\u2550'},   // box drawing (F9F9 names it too)
    };
    for (const Case& c : cases) {
        const std::u32string decoded = big5ToUcs4(c.big5);
        ASSERT_EQ(decoded.size(), 1u) << std::hex << int(static_cast<unsigned char>(c.big5[0]));
        EXPECT_EQ(decoded[0], c.unicode);
        EXPECT_EQ(ucs4ToBig5(decoded), c.big5);
        EXPECT_EQ(big5CharToUcs4(c.big5.data(), 2), c.unicode);
    }
}

// The second code of a character shared by two codes keeps its own bytes.
TEST(Big5Codec, SecondCodeOfASharedCharacterKeepsItsBytes) {
    for (const std::string& in : {bytes({0xA2, 0xCC}), bytes({0xA2, 0xCE}), bytes({0xF9, 0xF9})}) {
        EXPECT_EQ(ucs4ToBig5(big5ToUcs4(in)), in);
        EXPECT_EQ(utf8ToBig5(big5ToUtf8(in)), in);
    }
}

TEST(Big5Codec, Utf8OfMixedText) {
    EXPECT_EQ(big5ToUtf8(bytes({'A', 0xB3, 0x5C, 'z'})), "A許z");
    EXPECT_EQ(utf8ToBig5("姓名 王小明"),
              bytes({0xA9, 0x6D, 0xA6, 0x57, ' ', 0xA4, 0xFD, 0xA4, 0x70, 0xA9, 0xFA}));
    EXPECT_EQ(utf8ToBig5("十"), bytes({0xA4, 0x51}));
    // A character Big5 does not have becomes '?', as Windows writes it.
    EXPECT_EQ(utf8ToBig5("a\U0001F600b"), "a?b");
    // Broken UTF-8 does not stop the conversion.
    EXPECT_EQ(utf8ToBig5(std::string("a\xE4") + "b"), "a?b");
}

TEST(Big5Codec, SingleCharacterLookupRefusesNonCharacters) {
    EXPECT_EQ(big5CharToUcs4("A", 1), U'A');
    EXPECT_EQ(big5CharToUcs4("\xA4", 1), U'\uFFFD');
    EXPECT_EQ(big5CharToUcs4("\xA4\x20", 2), U'\uFFFD');
    EXPECT_EQ(big5CharToUcs4("\x80\x40", 2), U'\uFFFD');
}

}  // namespace
}  // namespace quillo
