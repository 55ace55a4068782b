// Vertical frame writing (styles 2 and 3) on a recording device: halfWidth
// 10 (maxWidth 20), lineHeight 24, so a column is 20 units wide.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "quillo.h"
#include "recording_device.h"
#include "test_support.h"

namespace quillo {
namespace {

using test::big5;
using test::RecordingDevice;

struct Frame {
    int left = 0, top = 0, right = 100, bottom = 100;
};

// x, y, turned
struct Mark {
    int x, y;
    bool turned = false;
    friend bool operator==(const Mark&, const Mark&) = default;
};
using Marks = std::vector<Mark>;

void PrintTo(const Mark& m, std::ostream* os) { *os << '(' << m.x << ',' << m.y << (m.turned ? ",T)" : ")"); }

class VerticalLayout : public ::testing::Test {
protected:
    VerticalLayout() {
        device.fixedMetrics = TextMetrics{24, 20};
        engine.device = &device;
    }

    Marks draw(const std::string& text, int style, int distribution, int font = 0, Frame f = {},
               int colGap = 0, int rowGap = 0) {
        device.texts.clear();
        engine.DrawFrameText(f.left, f.top, f.right, f.bottom, style, distribution, font, 24, text,
                             colGap, rowGap);
        Marks out;
        for (const auto& t : device.texts) out.push_back({t.x, t.y, t.turned()});
        return out;
    }

    RecordingDevice device;
    Quillo engine;
};

TEST_F(VerticalLayout, TurnedOneByteCharactersLieAgainstTheColumnsRightEdge) {
    // Font 2 turns one-byte characters: drawn at x + 2 x halfWidth, moving y
    // by halfWidth + rowGap.
    EXPECT_EQ(draw("AB", 2, 0, 2, {}, 0, 3), (Marks{{100, 2, true}, {100, 15, true}}));
    // Font 0: upright, moving y by lineHeight + rowGap.
    EXPECT_EQ(draw("AB", 2, 0, 0, {}, 0, 3), (Marks{{80, 2}, {80, 29}}));
    // Double-byte characters stay upright in a turning font.
    EXPECT_EQ(draw(big5("中") + "A" + big5("文"), 3, 0, 3, {}, 0, 1),
              (Marks{{0, 2}, {20, 27, true}, {0, 38}}));
    // The rotated font is selected for the one character only.
    ASSERT_EQ(device.texts.size(), 3u);
    EXPECT_EQ(device.texts[1].font.escapement, -900);
    EXPECT_EQ(device.texts[1].font.orientation, -900);
    EXPECT_EQ(device.texts[2].font.escapement, 0);
    EXPECT_EQ(device.objects().liveObjects(), 0u);
}

TEST_F(VerticalLayout, ColumnsFollowRightToLeftOrLeftToRightUntilTheFrameEnds) {
    const Frame low{0, 0, 100, 60};  // two characters per column
    EXPECT_EQ(draw("ABCD", 2, 0, 0, low), (Marks{{80, 2}, {80, 26}, {60, 2}, {60, 26}}));
    EXPECT_EQ(draw("ABCD", 3, 0, 0, low, 5), (Marks{{0, 2}, {0, 26}, {25, 2}, {25, 26}}));
    // Five columns fit; the rest of the text is dropped.
    EXPECT_EQ(draw("ABCDEFGHIJKL", 2, 0, 0, low).size(), 10u);
    EXPECT_EQ(device.texts.back().x, 0);
    EXPECT_EQ(draw("ABCDEFGHIJKL", 3, 0, 0, low).size(), 10u);
    EXPECT_EQ(device.texts.back().x, 80);
    // A frame lower than one character: every column gets its first.
    EXPECT_EQ(draw("ABC", 2, 0, 0, {0, 0, 100, 10}), (Marks{{80, 2}, {60, 2}, {40, 2}}));
}

TEST_F(VerticalLayout, BreakMarkersStartNewColumns) {
    EXPECT_EQ(draw("A~~B", 2, 0), (Marks{{80, 2}, {60, 2}}));
    EXPECT_EQ(draw("~~A", 2, 0), (Marks{{60, 2}}));
    EXPECT_EQ(draw("A~~~~B", 2, 0), (Marks{{80, 2}, {40, 2}}));
    EXPECT_EQ(draw("A~~B", 3, 1), (Marks{{0, 2}, {20, 2}}));
    EXPECT_EQ(draw("A~~B", 3, 3), (Marks{{0, 2}, {20, 2}}));
}

TEST_F(VerticalLayout, SpreadColumn) {
    // One column: gap (100 - 72) / 4 = 7, centred x 40.
    EXPECT_EQ(draw("ABC", 2, 2), (Marks{{40, 7}, {40, 38}, {40, 69}}));
    EXPECT_EQ(draw("ABC", 3, 2), (Marks{{40, 7}, {40, 38}, {40, 69}}));
    // Turned characters: gap (100 - 30) / 4 = 17, the gap after each.
    EXPECT_EQ(draw("ABC", 2, 2, 2), (Marks{{60, 17, true}, {60, 44, true}, {60, 71, true}}));
}

TEST_F(VerticalLayout, SpreadColumns) {
    const Frame low{0, 0, 100, 60};
    // Two columns: column gap (100 - 40) / 3 = 20, column top 3.
    EXPECT_EQ(draw("ABCD", 2, 2, 0, low, 0, 1), (Marks{{60, 3}, {60, 28}, {20, 3}, {20, 28}}));
    // Style 3 leaves rowGap out.
    EXPECT_EQ(draw("ABCD", 3, 2, 0, low, 0, 1), (Marks{{20, 3}, {20, 27}, {60, 3}, {60, 27}}));
    // More columns than fit: style 2 draws the columns inside the frame and
    // skips the rest, style 3 stops at the right edge.
    const Frame narrow{0, 0, 50, 60};
    EXPECT_EQ(draw("ABCDEFGH", 2, 2, 0, narrow), (Marks{{30, 3}, {30, 27}, {10, 3}, {10, 27}}));
    EXPECT_EQ(draw("ABCDEFGH", 3, 2, 0, narrow), (Marks{{0, 3}, {0, 27}, {20, 3}, {20, 27}}));
}

TEST_F(VerticalLayout, SpreadWithNoColumnThatFits) {
    // lineHeight above the frame height: no column counted. Style 2 starts
    // left of the frame and draws nothing; style 3 starts at the right edge
    // and draws its first character there.
    const Frame flat{0, 0, 100, 20};
    EXPECT_TRUE(draw("AB", 2, 2, 0, flat).empty());
    EXPECT_EQ(draw("AB", 3, 2, 0, flat), (Marks{{100, 3}}));
}

TEST_F(VerticalLayout, CentredColumn) {
    // (100 - 72) / 2 = 14, rowGap after each character.
    EXPECT_EQ(draw("ABC", 2, 4, 0, {}, 0, 5), (Marks{{40, 14}, {40, 43}, {40, 72}}));
    // Turned characters: (100 - 20) / 2 = 40, halfWidth only.
    EXPECT_EQ(draw("AB", 3, 4, 3, {}, 0, 5), (Marks{{60, 40, true}, {60, 50, true}}));
    // Mixed: y = (100 - 24 - 10) / 2 = 33.
    EXPECT_EQ(draw(big5("中") + "A", 2, 4, 2, {}, 0, 5), (Marks{{40, 33}, {60, 62, true}}));
}

TEST_F(VerticalLayout, CentredColumns) {
    const Frame low{0, 0, 100, 60};
    // offset (100 - 40) / 2 = 30; no gaps.
    EXPECT_EQ(draw("ABCD", 2, 4, 0, low, 9, 9), (Marks{{50, 2}, {50, 26}, {30, 2}, {30, 26}}));
    EXPECT_EQ(draw("ABCD", 3, 4, 0, low, 9, 9), (Marks{{30, 2}, {30, 26}, {50, 2}, {50, 26}}));
}

TEST_F(VerticalLayout, JustifiedColumn) {
    // Narrowed 1..99: gap (98 - 72) / 2 = 13; the last character ends at 99.
    EXPECT_EQ(draw("ABC", 3, 6), (Marks{{40, 1}, {40, 38}, {40, 75}}));
    // One character in a turning font: at the narrowed top.
    EXPECT_EQ(draw("A", 3, 6, 3, {}, 0, 4), (Marks{{60, 1, true}}));
    // Turned characters: (98 - 30) / 2 = 34, the gap after each.
    EXPECT_EQ(draw("ABC", 3, 6, 3), (Marks{{60, 1, true}, {60, 45, true}, {60, 89, true}}));
    EXPECT_TRUE(draw("ABCDE", 3, 6).empty());  // two columns
    EXPECT_TRUE(draw("ABC", 2, 6).empty());
}

TEST_F(VerticalLayout, PackedColumns) {
    const Frame low{0, 0, 100, 60};
    EXPECT_EQ(draw("ABCD", 2, 7, 0, low), (Marks{{50, 2}, {50, 26}, {30, 2}, {30, 26}}));
    EXPECT_EQ(draw("ABCD", 3, 7, 0, low), (Marks{{30, 2}, {30, 26}, {50, 2}, {50, 26}}));
    // One column, centred.
    EXPECT_EQ(draw("AB", 2, 7), (Marks{{40, 2}, {40, 26}}));
    // Wider than the frame: style 2 keeps to the right edge, style 3 starts
    // left of the frame.
    const Frame narrow{0, 0, 30, 60};
    EXPECT_EQ(draw("ABCD", 2, 7, 0, narrow).front(), (Mark{10, 2}));
    EXPECT_EQ(draw("ABCD", 3, 7, 0, narrow).front(), (Mark{-5, 2}));
}

TEST_F(VerticalLayout, DistributionsThatDrawNothing) {
    EXPECT_TRUE(draw("ABC", 2, 5).empty());
    EXPECT_TRUE(draw("ABC", 3, 5).empty());
    EXPECT_TRUE(draw("ABC", 2, 6).empty());
}

TEST(CountColumns, Cases) {
    Quillo engine;
    struct Case {
        const char* text;
        int top, bottom, font, halfWidth, lineHeight;
        int columns, doubles, singles;
    } cases[] = {
        {"ABCD", 0, 60, 0, 10, 24, 2, 0, 4},
        {"ABCD", 0, 60, 2, 10, 24, 2, 0, 4},  // font 2 counts whole lines
        {"ABCD", 0, 60, 3, 10, 24, 1, 0, 4},  // font 3 counts half widths
        {"ABCDEF", 0, 50, 3, 10, 24, 2, 0, 6},
        {"AB~~", 0, 60, 0, 10, 24, 2, 0, 2},
        {"~~", 0, 60, 0, 10, 24, 2, 0, 0},
        {"A~~~~B", 0, 60, 0, 10, 24, 3, 0, 4},  // the second marker is two characters
        {"", 0, 60, 0, 10, 24, 1, 0, 0},
        {"\xA4\xA4\xA4\xE5" "A", 0, 72, 3, 10, 24, 1, 2, 1},
        {"ABC", 0, 20, 0, 10, 24, 0, 0, 0},  // lineHeight above the frame height
        {"ABC", 10, 0, 0, 10, 24, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int d = -1, s = -1;
        EXPECT_EQ(engine.CountColumns(c.top, c.bottom, c.font, c.halfWidth, c.lineHeight, c.text, d, s),
                  c.columns)
            << c.text;
        EXPECT_EQ(d, c.doubles) << c.text;
        EXPECT_EQ(s, c.singles) << c.text;
    }
}

}  // namespace
}  // namespace quillo
