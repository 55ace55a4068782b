#pragma once
// Internals of the frame text layout, shared by the horizontal and the
// vertical writing styles. Positions are worked in 64-bit integers so that
// no frame or gap, however large, overflows; divisions truncate toward zero.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "device.h"

namespace quillo::layout {

// A position handed to the device, held to the int range.
inline int toDevice(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A zero-terminated Big5 text: it ends at its first zero byte, and every
// read past that end sees the terminator.
class Text {
public:
    explicit Text(const std::string& bytes)
        : bytes_(std::string_view(bytes).substr(0, bytes.find('\0'))) {}

    bool atEnd(std::size_t pos) const { return pos >= bytes_.size(); }
    unsigned char byte(std::size_t pos) const {
        return atEnd(pos) ? 0 : static_cast<unsigned char>(bytes_[pos]);
    }
    // 2 for a double-byte character, 1 otherwise (the terminator included).
    // A lead byte with nothing after it is the last character, one byte long.
    int size(std::size_t pos) const { return (byte(pos) & 0x80) && !atEnd(pos + 1) ? 2 : 1; }
    // The line-break marker "~~".
    bool marker(std::size_t pos) const { return byte(pos) == '~' && byte(pos + 1) == '~'; }
    const char* at(std::size_t pos) const { return bytes_.data() + pos; }
    std::string_view view() const { return bytes_; }

private:
    std::string_view bytes_;
};

struct Counts {
    long long doubles = 0;
    long long singles = 0;
};

// Rows the text needs across a frame width (999 when a character cannot fit).
long long countRows(long long width, long long halfWidth, const Text& text, long long colGap,
                    Counts& counts);
// Columns the text needs down a frame height (0 when no character fits).
long long countColumns(long long height, int font, long long halfWidth, long long lineHeight,
                       const Text& text, Counts& counts);

// One frame being written: the frame, its codes and gaps, the metrics of
// its upright font and the two fonts.
struct Frame {
    Device& device;
    const Text& text;
    long long left, top, right, bottom;
    int style, distribution, font;
    long long colGap, rowGap;
    long long lineHeight, maxWidth, halfWidth;
    Handle uprightFont, rotatedFont;

    long long width() const { return right - left; }
    long long height() const { return bottom - top; }
    // Draws the character at pos upright with its cell's top-left at (x, y).
    void drawUpright(long long x, long long y, std::size_t pos) const;
    // Draws the one-byte character at pos with the rotated font at (x, y).
    void drawTurned(long long x, long long y, std::size_t pos) const;
};

// Styles 0 and 1 / 2 and 3, from the start x of the frame's style.
void writeHorizontal(const Frame& frame, long long startX);
void writeVertical(const Frame& frame, long long startX);

}  // namespace quillo::layout
