// Frame text layout: the set-up and dispatch of DrawFrameText, the
// horizontal writing styles and their row counter.

#include <algorithm>

#include "layout_frame.h"
#include "quillo.h"

namespace quillo {

namespace layout {

// Lays text out inside a frame measured in device units. DrawFrameText checks the codes, creates
// the two fonts, reads the metrics, builds a layout::Frame and passes it to writeHorizontal for
// styles 0 and 1 or writeVertical for styles 2 and 3. writeHorizontal picks a placement by the
// distribution code. Most placements first call countRows to get the row and character counts,
// then either draw one row with computed gaps or run the wrapping flow of the style. Widths are
// counted in half-widths: a double-byte character takes two and any other character takes one.
void Frame::drawUpright(long long x, long long y, std::size_t pos) const {
    device.textOut(toDevice(x), toDevice(y), text.at(pos), text.size(pos));
}

// The rotated font is selected for this one byte only and the previous font is restored, so the
// upright font stays current for every other draw.
void Frame::drawTurned(long long x, long long y, std::size_t pos) const {
    const Handle previous = device.selectObject(rotatedFont);
    device.textOut(toDevice(x), toDevice(y), text.at(pos), 1);
    device.selectObject(previous);
}

long long countRows(long long width, long long halfWidth, const Text& text, long long colGap,
                    Counts& counts) {
    // The counts are reset so that a caller's stale values never add in.
    counts = {};
    long long rows = 1, running = 0;
    // 999 is the sentinel for a frame narrower than even one single-byte character.
    if (halfWidth > width) return 999;
    std::size_t pos = 0;
    while (!text.atEnd(pos)) {
        if (text.marker(pos)) {
            // A "~~" marker skips both bytes and opens a new, empty row.
            pos += 2;
            ++rows;
            running = 0;
            // The row opened by a marker at the end of the text is counted, and the loop stops
            // there.
            if (text.atEnd(pos)) break;  // a marker at the end counts its row
        }
        const int size = text.size(pos);
        pos += size;
        if (size == 2) {
            ++counts.doubles;
            // A double-byte character wider than the frame can never fit on any row.
            if (width < 2 * halfWidth) return 999;
        } else {
            ++counts.singles;
        }
        const long long charWidth = size * halfWidth;
        running += charWidth;
        // An overflowing character opens the next row, and the running width starts from that
        // character. For example, with width 10, half-width 2, gap 1 and "abcd", the running width
        // goes 3, 6, 9, then d reaches 11, which gives 2 rows.
        if (running > width) {
            ++rows;
            running = charWidth;
        } else if (!text.atEnd(pos)) {
            // The gap is added only when more text follows. If the gap alone passes the edge, the
            // next row starts empty.
            running += colGap;
            if (running > width) {
                ++rows;
                running = 0;
            }
        }
    }
    return rows;
}

namespace {

// The H-flow of style 0 from (x, y): characters left to right, wrapping at
// the right edge and at break markers, until a row would end below bottom.
void flowLeftToRight(const Frame& f, long long x, long long y, long long rowStep) {
    const Text& text = f.text;
    std::size_t pos = 0;
    while (!text.atEnd(pos)) {
        if (!text.marker(pos)) {
            const int size = text.size(pos);
            f.drawUpright(x, y, pos);
            pos += size;
            // x advances by the width of the drawn character plus the column gap.
            x += size * f.halfWidth + f.colGap;
        }
        while (text.marker(pos)) {
            pos += 2;
            // Each marker moves down one row, so consecutive markers leave blank rows. The flow
            // ends once a row's bottom would pass the frame bottom.
            y += rowStep;
            x = f.left;
            if (y + f.lineHeight > f.bottom) return;
        }
        // This looks ahead at the next character's width (1 at the end) and wraps before that
        // character would cross the right edge.
        if (x + text.size(pos) * f.halfWidth > f.right) {
            x = f.left;
            y += rowStep;
            if (y + f.lineHeight > f.bottom) return;
        }
    }
}

// The H-flow of style 1: characters right to left. Each step is the width
// of the next character, so that without a gap it ends where the drawn one
// begins.
void flowRightToLeft(const Frame& f, long long x, long long y, long long rowStep) {
    const Text& text = f.text;
    // The rightmost cell starts one full width (two halves) left of the right edge.
    const long long rowStart = f.right - 2 * f.halfWidth;
    std::size_t pos = 0;
    while (!text.atEnd(pos)) {
        if (!text.marker(pos)) {
            f.drawUpright(x, y, pos);
            pos += text.size(pos);
            x -= text.size(pos) * f.halfWidth + f.colGap;
        }
        while (text.marker(pos)) {
            pos += 2;
            y += rowStep;
            x = rowStart;
            if (y + f.lineHeight > f.bottom) return;
        }
        // Here the wrap test is on the new x itself: a row ends once the next start falls left of
        // the frame.
        if (x < f.left) {
            x = rowStart;
            y += rowStep;
            if (y + f.lineHeight > f.bottom) return;
        }
    }
}

void flow(const Frame& f, long long x, long long y, long long rowStep) {
    // Style 0 flows left to right; any other style passed here flows right to left.
    if (f.style == 0) flowLeftToRight(f, x, y, rowStep);
    else flowRightToLeft(f, x, y, rowStep);
}

// One row of every character (break markers drawn as tildes), x advancing
// left to right by each character's width and the gap.
void rowLeftToRight(const Frame& f, long long x, long long y, long long gap) {
    // There is no wrapping and no bottom check; callers use this only when countRows reported a
    // single row.
    for (std::size_t pos = 0; !f.text.atEnd(pos);) {
        const int size = f.text.size(pos);
        f.drawUpright(x, y, pos);
        pos += size;
        x += size * f.halfWidth + gap;
    }
}

// One row right to left: x steps back by the next character's width and the gap.
void rowRightToLeft(const Frame& f, long long x, long long y, long long gap) {
    for (std::size_t pos = 0; !f.text.atEnd(pos);) {
        f.drawUpright(x, y, pos);
        pos += f.text.size(pos);
        x -= f.text.size(pos) * f.halfWidth + gap;
    }
}

// This centres one line vertically: top 100, height 50 and line height 20 give 115.
long long middleRowY(const Frame& f) { return f.top + (f.height() - f.lineHeight) / 2; }

long long textWidth(const Frame& f, const Counts& c) {
    // The sum counts character widths only, without gaps.
    return 2 * f.halfWidth * c.doubles + f.halfWidth * c.singles;
}

void rowsSpread(const Frame& f, long long startX) {
    Counts c;
    const long long rows = countRows(f.width(), f.halfWidth, f.text, f.colGap, c);
    if (rows == 1) {
        const long long characters = c.doubles + c.singles;
        if (f.style == 0) {
            // Style 0 splits the free width into characters+1 equal gaps, before, between and
            // after the characters. Width 100 with 3 characters 40 wide gives a gap of 15, and the
            // first character at left+15.
            const long long gap = std::max(0LL, (f.width() - textWidth(f, c)) / (characters + 1));
            rowLeftToRight(f, f.left + gap, middleRowY(f), gap);
        } else {
            // Style 1 shares the free width among the gaps between characters, starting at
            // right−maxWidth. A single character keeps colGap, because characters−1 would be zero.
            long long gap = characters != 1 ? (f.width() - textWidth(f, c)) / (characters - 1) : f.colGap;
            gap = std::max(0LL, gap);
            rowRightToLeft(f, f.right - f.maxWidth, middleRowY(f), gap);
        }
        return;
    }
    const long long rowGap = std::max(0LL, (f.height() - f.lineHeight * rows) / (rows - 1));
    flow(f, startX, f.top, f.lineHeight + rowGap);
}

void rowsCentred(const Frame& f, long long startX) {
    Counts c;
    const long long rows = countRows(f.width(), f.halfWidth, f.text, f.colGap, c);
    if (rows == 1) {
        const long long characters = c.doubles + c.singles;
        if (f.style == 0) {
            // Width 100, text width 40, 3 characters and gap 2 give x = left + (100−4−40)/2 =
            // left+28.
            const long long x = f.left + (f.width() - (characters - 1) * f.colGap - textWidth(f, c)) / 2;
            rowLeftToRight(f, x, middleRowY(f), f.colGap);
        } else {
            // Style 1 shifts the start left by half the free width, without counting the gaps.
            const long long x = (f.right - f.maxWidth) - (f.width() - textWidth(f, c)) / 2;
            rowRightToLeft(f, x, middleRowY(f), f.colGap);
        }
        return;
    }
    // The rows are centred vertically, but a block taller than the frame starts at top rather than
    // above it.
    const long long y = std::max(f.top, f.top + (f.height() - rows * f.lineHeight) / 2);
    flow(f, startX, y, f.lineHeight);
}

// Digits ending one unit inside the right edge; the leading characters of a
// text too long for the frame are skipped.
void rightAlignedNumber(const Frame& f) {
    Counts c;
    // Only the counts are used here; the row result is ignored.
    countRows(f.width(), f.halfWidth, f.text, f.colGap, c);
    // The last character ends at right−1. Right 200, text width 30 and 4 characters with gap 2
    // give 200−1−30−6 = 163.
    long long x = f.right - 1 - textWidth(f, c) - (c.doubles + c.singles - 1) * f.colGap;
    const long long y = middleRowY(f);
    for (std::size_t pos = 0; !f.text.atEnd(pos);) {
        const int size = f.text.size(pos);
        // Cells starting left of the frame or past right−halfWidth are not drawn, but x still
        // advances.
        if (f.left <= x && x <= f.right - f.halfWidth) f.drawUpright(x, y, pos);
        pos += size;
        x += size * f.halfWidth + f.colGap;
    }
}

// One row touching both edges of the frame narrowed by a unit each side.
void justifiedRow(const Frame& f) {
    const long long left = f.left + 1, right = f.right - 1;
    Counts c;
    // Text needing more than one row, or the 999 sentinel, draws nothing.
    if (countRows(right - left, f.halfWidth, f.text, f.colGap, c) > 1) return;
    const long long characters = c.doubles + c.singles;
    // Fewer than two characters keep colGap; a negative spread is clamped to 0 below.
    long long gap = characters >= 2 ? (right - left - textWidth(f, c)) / (characters - 1) : f.colGap;
    gap = std::max(0LL, gap);
    rowLeftToRight(f, left, middleRowY(f), gap);
}

void rowsCentredPacked(const Frame& f, long long startX) {
    Counts c;
    const long long rows = countRows(f.width(), f.halfWidth, f.text, f.colGap, c);
    long long y = f.top + (f.height() - rows * f.lineHeight) / 2;
    // Only style 0 is kept from starting above the top when the rows overflow.
    if (f.style == 0) y = std::max(y, f.top);
    flow(f, startX, y, f.lineHeight);
}

}  // namespace

void writeHorizontal(const Frame& f, long long startX) {
    switch (f.distribution) {
        case 0: case 2: case 4:
            // Codes 0, 2 and 4 share the plain flow from the top. Style 0 adds rowGap between rows
            // and style 1 ignores it.
            flow(f, startX, f.top, f.style == 0 ? f.lineHeight + f.rowGap : f.lineHeight);
            break;
        case 1: rowsSpread(f, startX); break;
        case 3: rowsCentred(f, startX); break;
        // Codes 5 and 6 draw nothing for style 1.
        case 5: if (f.style == 0) rightAlignedNumber(f); break;
        case 6: if (f.style == 0) justifiedRow(f); break;
        case 7: rowsCentredPacked(f, startX); break;
        default: break;
    }
}

}  // namespace layout

namespace {

// Face names of the font codes (UTF-8).
constexpr const char* kFontFaces[] = {"細明體", "標楷體", "細明體", "標楷體", "3 of 9 Barcode"};
// The font index check in DrawFrameText relies on this matching the number of entries in
// kFontFaces.
constexpr int kFontCodes = 5;

// The frame's two fonts: created, the upright one selected; on every way
// out the previous font is selected again and both are released.
class FrameFonts {
public:
    // The two fonts differ only in the two −900 fields; both share the face, height and weight
    // 400.
    FrameFonts(Device& device, const char* face, int height) : device_(device) {
        upright_ = device.createFont({face, height, 0, 0, 400});
        rotated_ = device.createFont({face, height, -900, -900, 400});
        previous_ = device.selectObject(upright_);
    }
    // The previous object is selected again before the fonts are released, so neither is released
    // while it is selected.
    ~FrameFonts() {
        device_.selectObject(previous_);
        device_.releaseObject(upright_);
        device_.releaseObject(rotated_);
    }
    // A copy would release the same handles twice.
    FrameFonts(const FrameFonts&) = delete;
    FrameFonts& operator=(const FrameFonts&) = delete;
    Handle upright() const { return upright_; }
    Handle rotated() const { return rotated_; }

private:
    Device& device_;
    Handle upright_ = 0, rotated_ = 0, previous_ = 0;
};

// The blank marker whites out the frame, inset by two units.
void blankFrame(Device& device, int left, int top, int right, int bottom) {
    // The white pen is selected for the rectangle, then the old object is selected again before
    // the pen is released.
    const Handle pen = device.createPen(1, 1, kWhite);
    const Handle previous = device.selectObject(pen);
    device.rectangle(layout::toDevice(left + 2LL), layout::toDevice(top + 2LL),
                     layout::toDevice(right - 2LL), layout::toDevice(bottom - 2LL));
    device.selectObject(previous);
    device.releaseObject(pen);
}

}  // namespace

void Quillo::DrawFrameText(int left, int top, int right, int bottom, int style, int distribution,
                           int font, int charHeight, const std::string& text, int colGap, int rowGap) {
    if (!device) return;
    const layout::Text bytes(text);
    // The marker is compared with the text up to its first zero byte. On a match, only the frame
    // is whitened and no font is created.
    if (bytes.view() == kBlankMarker) {
        blankFrame(*device, left, top, right, bottom);
        return;
    }
    if (font < 0 || font >= kFontCodes) return;

    // The fonts live until return, so every early return below still restores the previous font.
    FrameFonts fonts(*device, kFontFaces[font], charHeight);
    device->setBackgroundTransparent();
    const TextMetrics metrics = device->textMetrics();
    const long long lineHeight = metrics.lineHeight, maxWidth = metrics.maxWidth;
    // With maxWidth 24, a single-byte character gets half-width 12.
    const long long halfWidth = maxWidth / 2;

    if (style < 0 || style > 3) return;
    // Styles 0 and 3 start at left; styles 1 and 2 start one maxWidth inside the right edge.
    const long long startX = style == 0 || style == 3 ? left : static_cast<long long>(right) - maxWidth;
    // This check comes after the fonts are created because it needs their metrics.
    if (static_cast<long long>(right) - left < halfWidth) return;
    if (distribution < 0 || distribution > 7) return;

    const layout::Frame frame{*device, bytes,      left,      top,           right,
                              bottom,  style,      distribution, font,       colGap,
                              rowGap,  lineHeight, maxWidth,  halfWidth,     fonts.upright(),
                              fonts.rotated()};
    if (style <= 1) layout::writeHorizontal(frame, startX);
    else layout::writeVertical(frame, startX);
}

int Quillo::CountRows(int left, int right, int halfWidth, const std::string& text, int colGap,
                      int& doubles, int& singles) const {
    layout::Counts counts;
    // The width is subtracted in 64 bits so that extreme ints cannot overflow; the results, the
    // 999 sentinel included, are narrowed back to int.
    const long long rows = layout::countRows(static_cast<long long>(right) - left, halfWidth,
                                             layout::Text(text), colGap, counts);
    doubles = static_cast<int>(counts.doubles);
    singles = static_cast<int>(counts.singles);
    return static_cast<int>(rows);
}

}  // namespace quillo
