/*
 * Converts between Big5 bytes and Unicode through two tables built once, on first use, from the
 * system iconv CP950 converter and a computed user-defined area. big5ToUcs4 takes a byte pair when
 * the decode table names it and otherwise turns the single byte into U+F0000 plus the byte.
 * ucs4ToBig5 undoes those escapes, so such bytes come back unchanged. The UTF-8 functions pass
 * through the UCS-4 forms, using a local encoder and a decoder that turns bad sequences into
 * U+FFFD. big5CharToUcs4 looks up one drawn character in the same decode table.
 */
#include "big5_codec.h"

#include <iconv.h>

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillo {

namespace {

constexpr char32_t kEscapeBase = 0xF0000;  // U+F0000 + byte: a byte that is not Big5
constexpr char32_t kUserBase = 0xE000;     // FA40.. user-defined area

// Trail bytes form two runs, 40-7E (63 values) and A1-FE (94 values), 157 in all. trailIndex
// numbers them 0-156 across both runs, so 7E gives 62 and A1 gives 63.
bool isTrail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE); }
int trailIndex(unsigned char c) { return c <= 0x7E ? c - 0x40 : c - 0xA1 + 63; }

// One conversion of a buffer; false when iconv refuses any of it.
bool convert(iconv_t cd, const char* in, std::size_t inLength, unsigned char* out,
             std::size_t outSize, std::size_t& written) {
    char* ip = const_cast<char*>(in);
    char* op = reinterpret_cast<char*>(out);
    std::size_t il = inLength, ol = outSize;
    // Resets the shift state before each buffer, because one iconv_t is reused for every pair.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A partial conversion, with input left over in il, also counts as a refusal.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return false;
    written = outSize - ol;
    return true;
}

struct Tables {
    std::array<char32_t, 65536> decode{};  // pair -> character, 0 when not a character
    std::unordered_map<char32_t, unsigned short> encode;

    Tables() {
        // Either iconv_open may fail. Without toUnicode only the user-defined area gets entries,
        // and without fromUnicode each duplicate keeps its first pair.
        iconv_t toUnicode = iconv_open("UTF-32LE", "CP950");
        iconv_t fromUnicode = iconv_open("CP950", "UTF-32LE");
        const iconv_t none = reinterpret_cast<iconv_t>(-1);
        // For each character, the pairs that name it.
        std::unordered_map<char32_t, std::vector<unsigned short>> pairsOf;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (!isTrail(static_cast<unsigned char>(trail))) continue;
                const unsigned pair = lead << 8 | trail;
                char32_t c = 0;
                if (lead >= 0xFA) {
                    // The user area is computed rather than asked of iconv. FA40 gives E000, FAFE
                    // gives E000 + 156 = E09C, and FB40 continues at E09D.
                    c = kUserBase + (lead - 0xFA) * 157 + trailIndex(static_cast<unsigned char>(trail));
                } else if (toUnicode != none) {
                    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                    unsigned char out[8] = {};
                    std::size_t written = 0;
                    // A result is kept only when it is exactly one UTF-32 unit (4 bytes).
                    // Otherwise c stays 0 and the pair is skipped, so its lead byte later decodes
                    // as an escape.
                    if (convert(toUnicode, in, 2, out, sizeof out, written) && written == 4)
                        c = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
                }
                if (c == 0) continue;
                pairsOf[c].push_back(static_cast<unsigned short>(pair));
            }
        // A few characters have two codes (A451 and A2CC are both U+5341).
        // Only the code the converter writes for the character decodes to
        // it; the other stays escaped, so its bytes come back unchanged and
        // the common code shows as its character.
        for (auto& [c, pairs] : pairsOf) {
            // Pairs are pushed in ascending loop order, so the front is the lowest pair. It stays
            // the choice when the converter's own code is not among the pairs.
            unsigned short chosen = pairs.front();
            if (pairs.size() > 1 && fromUnicode != none) {
                const char in[4] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF),
                                    static_cast<char>(c >> 16 & 0xFF), static_cast<char>(c >> 24)};
                unsigned char out[4] = {};
                std::size_t written = 0;
                if (convert(fromUnicode, in, 4, out, sizeof out, written) && written == 2) {
                    // The converter writes the lead byte first, matching the lead << 8 | trail
                    // layout of pair.
                    const unsigned short canonical = static_cast<unsigned short>(out[0] << 8 | out[1]);
                    for (unsigned short p : pairs)
                        if (p == canonical) chosen = canonical;
                }
            }
            encode.emplace(c, chosen);
            // Only the chosen pair enters decode. The other code of a duplicate keeps 0 there.
            decode[chosen] = c;
        }
        if (toUnicode != none) iconv_close(toUnicode);
        if (fromUnicode != none) iconv_close(fromUnicode);
    }
};

const Tables& tables() {
    // A function-local static is built on the first call, and C++ makes that initialisation happen
    // once even across threads.
    static const Tables t;
    return t;
}

}  // namespace

std::u32string big5ToUcs4(const std::string& big5) {
    const Tables& t = tables();
    std::u32string out;
    out.reserve(big5.size());
    for (std::size_t i = 0; i < big5.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(big5[i]);
        if (b < 0x80) {
            out += static_cast<char32_t>(b);
            continue;
        }
        // A lead byte at the end of the input has no trail byte and falls through to the escape,
        // so a trailing 0x81 becomes U+F0081.
        if (i + 1 < big5.size()) {
            const unsigned pair = b << 8 | static_cast<unsigned char>(big5[i + 1]);
            if (char32_t c = t.decode[pair]) {
                out += c;
                ++i;
                continue;
            }
        }
        // Only bytes 80-FF reach this point, so every escape lies in F0080-F00FF, the exact range
        // ucs4ToBig5 turns back into bytes.
        out += kEscapeBase + b;
    }
    return out;
}

std::string ucs4ToBig5(const std::u32string& text) {
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out += static_cast<char>(c - kEscapeBase);
        } else if (auto it = t.encode.find(c); it != t.encode.end()) {
            out += static_cast<char>(it->second >> 8);
            out += static_cast<char>(it->second & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

namespace {

// Encodes by range: below 0x80 one byte, below 0x800 two, below 0x10000 three, otherwise four. The
// escape U+F0081, for example, becomes F3 B0 82 81.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string utf8ToUcs4(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // Length comes from the high bits: 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives
        // 4. Continuation bytes and F8-FF give 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off at the end emits U+FFFD and advances one byte.
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool good = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) good = false;
            c = c << 6 | (n & 0x3F);
        }
        out += good ? c : U'\uFFFD';
        // After a bad continuation byte only the lead is consumed, so the next byte is read again
        // as a possible start.
        i += good ? len : 1;
    }
    return out;
}

}  // namespace

std::string big5ToUtf8(const std::string& big5) {
    std::string out;
    for (char32_t c : big5ToUcs4(big5)) appendUtf8(out, c);
    return out;
}

std::string utf8ToBig5(const std::string& utf8) { return ucs4ToBig5(utf8ToUcs4(utf8)); }

char32_t big5CharToUcs4(const char* bytes, int count) {
    const unsigned char b = static_cast<unsigned char>(bytes[0]);
    // A single byte counts as a character only when it is ASCII. A lone high byte gives U+FFFD
    // here, while big5ToUcs4 would escape it.
    if (count == 1) return b < 0x80 ? static_cast<char32_t>(b) : U'\uFFFD';
    if (count != 2) return U'\uFFFD';
    const unsigned pair = b << 8 | static_cast<unsigned char>(bytes[1]);
    // Pairs left out of decode, whether undefined or the unchosen code of a duplicate, also give
    // U+FFFD.
    const char32_t c = tables().decode[pair];
    return c ? c : U'\uFFFD';
}

}  // namespace quillo
