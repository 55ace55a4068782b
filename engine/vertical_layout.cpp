// Vertical frame writing: columns top to bottom, going right to left
// (style 2) or left to right (style 3), and their column counter.

#include <algorithm>

#include "layout_frame.h"
#include "quillo.h"

namespace quillo {

namespace layout {

long long countColumns(long long height, int font, long long halfWidth, long long lineHeight,
                       const Text& text, Counts& counts) {
    counts = {};
    long long columns = 1, running = 0;
    if (lineHeight > height) return 0;
    std::size_t pos = 0;
    while (!text.atEnd(pos)) {
        if (text.marker(pos)) {
            pos += 2;
            ++columns;
            running = 0;
            if (text.atEnd(pos)) break;  // a marker at the end counts its column
        }
        const int size = text.size(pos);
        pos += size;
        if (size == 2) {
            ++counts.doubles;
            running += lineHeight;
        } else {
            ++counts.singles;
            running += font == 3 ? halfWidth : lineHeight;
        }
        if (running > height) {
            ++columns;
            running = lineHeight;
        }
    }
    return columns;
}

namespace {

bool turns(const Frame& f, std::size_t pos) { return (f.font == 2 || f.font == 3) && f.text.size(pos) == 1; }

// Draws the character at pos in a column whose left edge is x and returns
// how far it moves y: a turned one-byte character lies against the column's
// right edge and moves y by half a cell, any other by a line.
long long drawInColumn(const Frame& f, long long x, long long y, std::size_t pos, long long gap,
                       bool gapAfterTurned = true) {
    if (turns(f, pos)) {
        f.drawTurned(x + 2 * f.halfWidth, y, pos);
        return f.halfWidth + (gapAfterTurned ? gap : 0);
    }
    f.drawUpright(x, y, pos);
    return f.lineHeight + gap;
}

struct ColumnFlow {
    long long startX, columnTop, charGap, columnGap;
    bool stopAtEdge = true;   // end the text when a column would leave the frame
    bool drawInside = false;  // draw only characters whose column lies inside the frame
};

// The V-flow: down a column, on to the next one at the bottom and at break
// markers.
void columnFlow(const Frame& f, const ColumnFlow& c) {
    const Text& text = f.text;
    const long long columnStep = 2 * f.halfWidth + c.columnGap;
    long long x = c.startX, y = c.columnTop;
    std::size_t pos = 0;
    while (!text.atEnd(pos)) {
        if (!text.marker(pos)) {
            const bool inside = x >= f.left && x + 2 * f.halfWidth <= f.right;
            if (!c.drawInside || inside) {
                y += drawInColumn(f, x, y, pos, c.charGap);
            } else {
                y += turns(f, pos) ? f.halfWidth + c.charGap : f.lineHeight + c.charGap;
            }
            pos += text.size(pos);
        }
        bool marker = text.marker(pos);
        if (y + f.lineHeight > f.bottom || marker) {
            do {
                if (marker) pos += 2;
                x += f.style == 2 ? -columnStep : columnStep;
                y = c.columnTop;
                marker = text.marker(pos);
            } while (marker);
        }
        if (c.stopAtEdge) {
            if (f.style == 2 && x < f.left) return;
            if (f.style == 3 && x + 2 * f.halfWidth > f.right) return;
        }
    }
}

// One column of every character, x fixed, y advancing by each character and
// the gap.
void singleColumn(const Frame& f, long long x, long long y, long long gap, bool drawInside,
                  bool gapAfterTurned = true) {
    const bool inside = x >= f.left && x + 2 * f.halfWidth <= f.right;
    for (std::size_t pos = 0; !f.text.atEnd(pos); pos += f.text.size(pos)) {
        if (drawInside && !inside)
            y += turns(f, pos) ? f.halfWidth + (gapAfterTurned ? gap : 0) : f.lineHeight + gap;
        else
            y += drawInColumn(f, x, y, pos, gap, gapAfterTurned);
    }
}

bool turnedFont(const Frame& f) { return f.font == 2 || f.font == 3; }
long long middleColumnX(const Frame& f) { return f.left + (f.width() - 2 * f.halfWidth) / 2; }

void columnsSpread(const Frame& f) {
    Counts c;
    const long long columns = countColumns(f.height(), f.font, f.halfWidth, f.lineHeight, f.text, c);
    if (columns == 1) {
        const long long characters = c.doubles + c.singles;
        long long gap = (f.height() - f.lineHeight * c.doubles - f.lineHeight * c.singles) / (characters + 1);
        if (f.style == 2) gap = std::max(0LL, gap);
        if (turnedFont(f))
            gap = (f.height() - f.lineHeight * c.doubles - f.halfWidth * c.singles) / (characters + 1);
        singleColumn(f, middleColumnX(f), f.top + gap, gap, f.style == 2);
        return;
    }
    const long long columnGap = std::max(0LL, (f.width() - 2 * f.halfWidth * columns) / (columns + 1));
    if (f.style == 2)
        columnFlow(f, {f.right - columnGap - 2 * f.halfWidth, f.top + 3, f.rowGap, columnGap, false, true});
    else
        columnFlow(f, {f.left + columnGap, f.top + 3, 0, columnGap, true, false});
}

void columnsCentred(const Frame& f) {
    Counts c;
    const long long columns = countColumns(f.height(), f.font, f.halfWidth, f.lineHeight, f.text, c);
    if (columns == 1) {
        const long long y = turnedFont(f)
            ? f.top + (f.height() - c.doubles * f.lineHeight - c.singles * f.halfWidth) / 2
            : f.top + (f.height() - (c.doubles + c.singles) * f.lineHeight) / 2;
        singleColumn(f, middleColumnX(f), y, f.rowGap, false, false);
        return;
    }
    const long long offset = std::max(0LL, (f.width() - 2 * f.halfWidth * columns) / 2);
    const long long startX = f.style == 2 ? f.right - 2 * f.halfWidth - offset : f.left + offset;
    columnFlow(f, {startX, f.top + 2, 0, 0});
}

// One column touching the top and the bottom of the frame narrowed by a
// unit at each end.
void justifiedColumn(const Frame& f) {
    const long long top = f.top + 1, bottom = f.bottom - 1, height = bottom - top;
    Counts c;
    if (countColumns(height, f.font, f.halfWidth, f.lineHeight, f.text, c) > 1) return;
    const long long characters = c.doubles + c.singles;
    long long gap = f.rowGap;
    if (characters >= 2) {
        const long long oneByteHeight = turnedFont(f) ? f.halfWidth : f.lineHeight;
        gap = (height - f.lineHeight * c.doubles - oneByteHeight * c.singles) / (characters - 1);
    }
    singleColumn(f, middleColumnX(f), top, gap, false);
}

void columnsCentredPacked(const Frame& f) {
    Counts c;
    const long long columns = countColumns(f.height(), f.font, f.halfWidth, f.lineHeight, f.text, c);
    long long startX;
    if (f.style == 2) {
        const long long offset = std::max(0LL, (f.width() - 2 * f.halfWidth * columns) / 2);
        startX = f.right - offset - 2 * f.halfWidth;
    } else {
        startX = f.left + (f.width() - 2 * f.halfWidth * columns) / 2;
    }
    columnFlow(f, {startX, f.top + 2, 0, 0});
}

}  // namespace

void writeVertical(const Frame& f, long long startX) {
    switch (f.distribution) {
        case 0: case 1: case 3: columnFlow(f, {startX, f.top + 2, f.rowGap, f.colGap}); break;
        case 2: columnsSpread(f); break;
        case 4: columnsCentred(f); break;
        case 6: if (f.style == 3) justifiedColumn(f); break;
        case 7: columnsCentredPacked(f); break;
        default: break;  // 5, and 6 in style 2: nothing
    }
}

}  // namespace layout

int Quillo::CountColumns(int top, int bottom, int font, int halfWidth, int lineHeight,
                         const std::string& text, int& doubles, int& singles) const {
    layout::Counts counts;
    const long long columns = layout::countColumns(static_cast<long long>(bottom) - top, font, halfWidth,
                                                   lineHeight, layout::Text(text), counts);
    doubles = static_cast<int>(counts.doubles);
    singles = static_cast<int>(counts.singles);
    return static_cast<int>(columns);
}

}  // namespace quillo
