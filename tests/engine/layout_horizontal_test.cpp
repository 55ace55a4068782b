// Horizontal frame writing (styles 0 and 1) on a recording device with the
// metrics the worked examples use: halfWidth 10 (maxWidth 20), lineHeight 24.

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

// A frame in device units. The default 100 by 100 square holds ten single-byte characters per row.
struct Frame {
    int left = 0, top = 0, right = 100, bottom = 100;
};

class HorizontalLayout : public ::testing::Test {
protected:
    // Every text measures 24 high with a maximum width of 20. So whatever font is asked for,
    // single-byte characters step by 10 and double-byte characters by 20.
    HorizontalLayout() {
        device.fixedMetrics = TextMetrics{24, 20};
        engine.device = &device;
    }

    // Always passes font size 24, which matches the fixed line height. colGap follows each
    // character, and rowGap goes between rows wherever the distribution uses it.
    void draw(const std::string& text, int style, int distribution, Frame f = {}, int colGap = 0,
              int rowGap = 0, int font = 0) {
        engine.DrawFrameText(f.left, f.top, f.right, f.bottom, style, distribution, font, 24, text,
                             colGap, rowGap);
    }

    std::vector<std::pair<int, int>> positions() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& t : device.texts) out.emplace_back(t.x, t.y);
        return out;
    }

    RecordingDevice device;
    Quillo engine;
};

using Points = std::vector<std::pair<int, int>>;

// Ten characters of 10 fill the 100 units exactly. The eleventh starts a new row at x 0, one line
// height of 24 lower.
TEST_F(HorizontalLayout, TwelveLettersWrapAfterTenOnTheNextRow) {
    draw("ABCDEFGHIJKL", 0, 0);
    Points expected;
    for (int i = 0; i < 10; ++i) expected.emplace_back(10 * i, 0);
    expected.emplace_back(0, 24);
    expected.emplace_back(10, 24);
    EXPECT_EQ(positions(), expected);
    EXPECT_EQ(device.drawnText(), "ABCDEFGHIJKL");
}

TEST_F(HorizontalLayout, RowGapMovesTheSecondRowDown) {
    draw("ABCDEFGHIJKL", 0, 0, {}, 0, 6);
    ASSERT_EQ(device.texts.size(), 12u);
    EXPECT_EQ(device.texts[10].y, 30);
}

// A third row would span 48 to 72, past the bottom at 48, so it is dropped and only 20 of the 30
// characters are drawn.
TEST_F(HorizontalLayout, RowThatWouldEndBelowTheFrameIsDropped) {
    draw(std::string(30, 'X'), 0, 0, {0, 0, 100, 48});
    ASSERT_EQ(device.texts.size(), 20u);
    EXPECT_EQ(device.texts[9].y, 0);
    EXPECT_EQ(device.texts[10].y, 24);
    EXPECT_EQ(device.texts[19].y, 24);
}

// The first row is drawn even though its 24 units overflow a frame 10 high. The second row is
// dropped.
TEST_F(HorizontalLayout, FirstRowIsDrawnInAFrameLowerThanOneLine) {
    draw("ABCDEFGHIJKL", 0, 0, {0, 0, 100, 10});
    EXPECT_EQ(device.drawnText(), "ABCDEFGHIJ");
}

// The marker ~~ ends the row and is not drawn. A leading marker leaves the first row empty, and
// two in a row leave an empty row between the text. In style 1 both rows start at 80, since 100 -
// 20 equals 100 - 2 × 10.
TEST_F(HorizontalLayout, BreakMarkers) {
    struct Case {
        const char* text;
        int style;
        Points expected;
    } cases[] = {
        {"~~AB", 0, {{0, 24}, {10, 24}}},
        {"A~~~~B", 0, {{0, 0}, {0, 48}}},
        {"AB~~C", 0, {{0, 0}, {10, 0}, {0, 24}}},
        // Right to left: the first row starts at right - maxWidth, later rows
        // at right - 2 x halfWidth.
        {"A~~B", 1, {{80, 0}, {80, 24}}},
        {"~~", 0, {}},
        {"~~~~~~", 0, {}},
    };
    for (const Case& c : cases) {
        device.texts.clear();
        draw(c.text, c.style, 0);
        EXPECT_EQ(positions(), c.expected) << c.text;
    }
}

// With colGap 3, a double-byte character advances 23 and a single-byte one advances 13, giving x
// positions 0, 23, 46 and 59.
TEST_F(HorizontalLayout, DoubleByteCharactersAreTwoHalvesWideAndGapsFollowEachCharacter) {
    draw(big5("中文") + "A" + big5("字"), 0, 0, {}, 3);
    EXPECT_EQ(positions(), (Points{{0, 0}, {23, 0}, {46, 0}, {59, 0}}));
    ASSERT_EQ(device.texts.size(), 4u);
    EXPECT_EQ(device.texts[0].bytes, big5("中"));
    EXPECT_EQ(device.texts[2].bytes, "A");
}

// The nine characters end at 90. The double-byte character would reach 110, past the right edge,
// so it opens the next row.
TEST_F(HorizontalLayout, DoubleByteCharacterThatWouldCrossTheRightEdgeWraps) {
    draw(std::string(9, 'A') + big5("中"), 0, 0);
    ASSERT_EQ(device.texts.size(), 10u);
    EXPECT_EQ(device.texts[9].x, 0);
    EXPECT_EQ(device.texts[9].y, 24);
}

// Right to left, each step subtracts the width of the character about to be drawn: 80 - 10 = 70,
// then 70 - 20 = 50, then 50 - 10 = 40. In a frame 50 wide, a step below the left edge at 0 starts
// a new row at 30.
TEST_F(HorizontalLayout, RightToLeftStepsByTheNextCharacterAndWrapsAtTheLeftEdge) {
    draw("AB" + big5("中") + "C", 1, 0);
    EXPECT_EQ(positions(), (Points{{80, 0}, {70, 0}, {50, 0}, {40, 0}}));

    device.texts.clear();
    draw(std::string(10, 'A'), 1, 0, {0, 0, 50, 100}, 0, 6);
    // 30, 20, 10, 0 on the first row; rowGap is not used by style 1.
    EXPECT_EQ(positions(), (Points{{30, 0}, {20, 0}, {10, 0}, {0, 0}, {30, 24}, {20, 24}, {10, 24},
                                   {0, 24}, {30, 48}, {20, 48}}));
}

// Distribution 1 splits the 60 free units into five gaps of 12, one before each character and one
// after the last, so x runs 12, 34, 56, 78. The row is centred vertically at (100 - 24) / 2 = 38.
// Style 1 steps back by 30 from 80.
TEST_F(HorizontalLayout, SpreadRow) {
    draw("ABCD", 0, 1);
    EXPECT_EQ(positions(), (Points{{12, 38}, {34, 38}, {56, 38}, {78, 38}}));

    device.texts.clear();
    draw("ABCD", 1, 1);
    EXPECT_EQ(positions(), (Points{{80, 38}, {50, 38}, {20, 38}, {-10, 38}}));

    device.texts.clear();
    draw("A", 1, 1, {}, 7);  // one character: the column gap
    EXPECT_EQ(positions(), (Points{{80, 38}}));

    device.texts.clear();
    draw("ABCDEFGHIJ", 0, 1);  // fills the row: no room for gaps
    EXPECT_EQ(device.texts.front().x, 0);
    EXPECT_EQ(device.texts.back().x, 90);
}

TEST_F(HorizontalLayout, SpreadRowsShareTheFreeHeight) {
    // Two rows in 100 units: row gap (100 - 48) / 1 = 52.
    draw("ABCDEFGHIJKL", 0, 1);
    ASSERT_EQ(device.texts.size(), 12u);
    EXPECT_EQ(device.texts[10].y, 76);
    // Taller than the frame: row gap 0, the third row dropped.
    device.texts.clear();
    draw(std::string(30, 'X'), 0, 1, {0, 0, 100, 48});
    ASSERT_EQ(device.texts.size(), 20u);
    EXPECT_EQ(device.texts[10].y, 24);
}

// The centred width counts the gaps between characters, so each character advances 10 + 2.
TEST_F(HorizontalLayout, CentredRow) {
    draw("ABCD", 0, 3, {}, 2);
    // (100 - 3 x 2 - 40) / 2 = 27
    EXPECT_EQ(positions(), (Points{{27, 38}, {39, 38}, {51, 38}, {63, 38}}));

    device.texts.clear();
    draw("ABCD", 1, 3, {}, 2);
    // 80 - (100 - 40) / 2 = 50, stepping back by 12
    EXPECT_EQ(positions(), (Points{{50, 38}, {38, 38}, {26, 38}, {14, 38}}));
}

// Only the block of rows is centred vertically. Each row stays at x 0, and the rows sit one line
// height apart, at y 26 and 50.
TEST_F(HorizontalLayout, CentredRowsCentreTheBlockOnly) {
    draw("ABCDEFGHIJKL", 0, 3, {}, 0, 9);
    ASSERT_EQ(device.texts.size(), 12u);
    EXPECT_EQ(device.texts[0].y, 26);  // (100 - 48) / 2
    EXPECT_EQ(device.texts[10].y, 50);  // rowGap not used
    EXPECT_EQ(device.texts[10].x, 0);

    device.texts.clear();
    draw(std::string(30, 'X'), 0, 3, {0, 0, 100, 60});  // taller than the frame: starts at top
    EXPECT_EQ(device.texts[0].y, 0);
}

// Distribution 5 ends the text at right - 1, so four characters start at 99 - 40 = 59.
TEST_F(HorizontalLayout, RightAlignedNumber) {
    draw("1234", 0, 5);
    EXPECT_EQ(positions(), (Points{{59, 38}, {69, 38}, {79, 38}, {89, 38}}));

    // Too long: the leading characters fall left of the frame and are skipped.
    device.texts.clear();
    draw("123456789012", 0, 5);
    EXPECT_EQ(device.drawnText(), "456789012");  // from x = 99 - 120 = -21
    EXPECT_EQ(device.texts.front().x, 9);

    // Break markers are drawn as tildes but not counted in the width, so
    // the text runs past the right edge and its end is skipped.
    device.texts.clear();
    draw("12~~3", 0, 5);
    EXPECT_EQ(device.drawnText(), "12~");
    EXPECT_EQ(device.texts.front().x, 69);

    device.texts.clear();
    draw("1234", 1, 5);
    EXPECT_TRUE(device.texts.empty());
}

// Distribution 6 draws a single row only, between left + 1 and right - 1, with equal truncated
// gaps between characters. It draws nothing for a second row, for text wider than 98, or for style
// 1.
TEST_F(HorizontalLayout, JustifiedRow) {
    draw("ABCD", 0, 6);
    // Narrowed 1..99: gap (98 - 40) / 3 = 19.
    EXPECT_EQ(positions(), (Points{{1, 38}, {30, 38}, {59, 38}, {88, 38}}));

    device.texts.clear();
    draw("ABCDEFGHIJKL", 0, 6);  // two rows: nothing
    EXPECT_TRUE(device.texts.empty());

    device.texts.clear();
    draw("ABCDEFGHIJ", 0, 6);  // 100 units of text do not fit in the narrowed 98
    EXPECT_TRUE(device.texts.empty());

    device.texts.clear();
    draw("ABCD", 1, 6);
    EXPECT_TRUE(device.texts.empty());
}

// Distribution 7 centres the rows vertically without spreading them: (30 - 24) / 2 = 3, with x
// packed from 0. With three rows of 72 units, style 1 starts at (30 - 72) / 2 = -21, and its third
// row, which would end at 51, is dropped.
TEST_F(HorizontalLayout, PackedCentredRows) {
    draw("ABCD", 0, 7, {0, 0, 100, 30});
    EXPECT_EQ(positions(), (Points{{0, 3}, {10, 3}, {20, 3}, {30, 3}}));

    // Taller than the frame: style 0 starts at the top, style 1 above it.
    device.texts.clear();
    draw(std::string(30, 'X'), 0, 7, {0, 0, 100, 30});
    EXPECT_EQ(device.texts.front().y, 0);
    device.texts.clear();
    draw("A~~B~~C", 1, 7, {0, 0, 100, 30});
    EXPECT_EQ(positions(), (Points{{80, -21}, {80, 3}}));
}

// Distributions 2 and 4 keep the row gap of 6, so the second row lands at y 30, as it does with
// distribution 0.
TEST_F(HorizontalLayout, DistributionsWithoutAMeaningFlowLikeNone) {
    for (int distribution : {2, 4}) {
        device.texts.clear();
        draw("ABCDEFGHIJKL", 0, distribution, {}, 0, 6);
        ASSERT_EQ(device.texts.size(), 12u);
        EXPECT_EQ(device.texts[10].y, 30) << distribution;
    }
}

// The marker draws no text and creates no font. It draws one rectangle two units inside each side
// of the frame, using a white pen of style 1 and width 1, then reselects the stock pen.
TEST_F(HorizontalLayout, BlankMarkerWhitesTheFrameInsetByTwo) {
    draw(kBlankMarker, 0, 0, {10, 20, 110, 70});
    EXPECT_TRUE(device.texts.empty());
    ASSERT_EQ(device.rectangles.size(), 1u);
    const auto& r = device.rectangles[0];
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}), std::vector<int>({12, 22, 108, 68}));
    EXPECT_EQ(r.pen.style, 1);
    EXPECT_EQ(r.pen.width, 1);
    EXPECT_EQ(r.pen.colour, kWhite);
    EXPECT_EQ(device.objects().liveObjects(), 0u);
    EXPECT_EQ(device.objects().selectedPen(), DeviceObjects::kStockPen);
    for (const std::string& call : device.calls) EXPECT_NE(call, "createFont");

    // Only the exact marker blanks.
    device.rectangles.clear();
    draw(std::string(kBlankMarker) + "X", 0, 0);
    EXPECT_TRUE(device.rectangles.empty());
}

// A style outside 0 to 3, a distribution outside 0 to 7, or a font outside 0 to 4 draws nothing.
// So does a frame 9 wide or a frame whose right lies left of its left. Each case must leave no
// object alive and the stock font selected.
TEST_F(HorizontalLayout, NothingIsDrawnForCodesOutsideTheTablesOrANarrowFrame) {
    struct Case {
        int style, distribution, font;
        Frame frame;
    } cases[] = {
        {4, 0, 0, {}}, {-1, 0, 0, {}}, {0, 8, 0, {}}, {0, -1, 0, {}}, {0, 0, 5, {}},
        {0, 0, -1, {}}, {0, 0, 0, {0, 0, 9, 100}}, {1, 1, 0, {50, 0, 40, 100}},
    };
    for (const Case& c : cases) {
        device.texts.clear();
        draw("ABC", c.style, c.distribution, c.frame, 0, 0, c.font);
        EXPECT_TRUE(device.texts.empty()) << c.style << ' ' << c.distribution << ' ' << c.font;
        EXPECT_EQ(device.objects().liveObjects(), 0u);
        EXPECT_EQ(device.objects().selectedFont(), DeviceObjects::kStockFont);
    }
}

// Each combination is checked for released fonts, the stock font reselected, no refused release
// and a transparent background. The call log is cleared on every pass, so the call order checked
// after the loop is that of style 3 with distribution 7.
TEST_F(HorizontalLayout, TheTwoFontsAreCreatedSelectedAndReleasedOnEveryWayOut) {
    const std::string kai = "\xE6\xA8\x99\xE6\xA5\xB7\xE9\xAB\x94";  // 標楷體
    for (int distribution = 0; distribution < 8; ++distribution) {
        for (int style = 0; style < 4; ++style) {
            device.calls.clear();
            draw("AB~~" + big5("中"), style, distribution, {}, 0, 0, 3);
            EXPECT_EQ(device.objects().liveObjects(), 0u);
            EXPECT_EQ(device.objects().selectedFont(), DeviceObjects::kStockFont);
            EXPECT_EQ(device.refusedReleases(), 0);
            EXPECT_TRUE(device.backgroundTransparent());
        }
    }
    ASSERT_GE(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0], "createFont");
    EXPECT_EQ(device.calls[1], "createFont");
    EXPECT_EQ(device.calls[2], "selectObject");
    EXPECT_EQ(device.calls.back(), "releaseObject");
    ASSERT_FALSE(device.texts.empty());
    EXPECT_EQ(device.texts[0].font.face, kai);
    EXPECT_EQ(device.texts[0].font.height, 24);
    EXPECT_EQ(device.texts[0].font.weight, 400);
}

// Fonts 0 and 2 share a face, and so do fonts 1 and 3. Font 4 is the barcode face. Style 0 text is
// not turned.
TEST_F(HorizontalLayout, FaceTable) {
    const char* faces[] = {"細明體", "標楷體", "細明體", "標楷體", "3 of 9 Barcode"};
    for (int font = 0; font < 5; ++font) {
        device.texts.clear();
        draw("A", 0, 0, {}, 0, 0, font);
        ASSERT_EQ(device.texts.size(), 1u);
        EXPECT_EQ(device.texts[0].font.face, faces[font]);
        EXPECT_FALSE(device.texts[0].turned());
    }
}

// A zero byte ends the text, even mid-string. A lead byte with nothing after it, or with only the
// ending zero after it, is drawn alone as a single-width character at x 10.
TEST_F(HorizontalLayout, TextEndsAtItsFirstZeroByteAndALoneLeadByteIsOneByte) {
    draw(std::string("AB\0CD", 5), 0, 0);
    EXPECT_EQ(device.drawnText(), "AB");

    device.texts.clear();
    draw("A\xA4", 0, 0);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[1].bytes, "\xA4");
    EXPECT_EQ(device.texts[1].x, 10);

    device.texts.clear();
    draw(std::string("A\xA4\0\x40", 4), 0, 0);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[1].bytes, "\xA4");

    device.texts.clear();
    draw("", 0, 1);
    EXPECT_TRUE(device.texts.empty());
}

// CountRows returns the row count and writes the double-byte and single-byte counts into its last
// two arguments. It returns 999 when a character is wider than the frame, as in 9 units for width
// 10 or 15 for a double of 20. Two doubles fit on one row in 40 but need two rows in 39. Empty
// text counts as one row.
TEST(CountRows, Cases) {
    Quillo engine;
    struct Case {
        const char* text;
        int left, right, halfWidth, colGap;
        int rows, doubles, singles;
    } cases[] = {
        {"ABCDEFGHIJKL", 0, 100, 10, 0, 2, 0, 12},
        {"AB~~CD", 0, 100, 10, 0, 2, 0, 4},
        {"AB~~", 0, 100, 10, 0, 2, 0, 2},
        {"AB~~~~CD", 0, 100, 10, 0, 2, 0, 6},  // the second marker counts as two characters
        {"~~", 0, 100, 10, 0, 2, 0, 0},
        {"", 0, 100, 10, 0, 1, 0, 0},
        {"ABCDEFGHIJ", 0, 100, 10, 0, 1, 0, 10},
        {"ABCDEFGHIJ", 0, 99, 10, 0, 2, 0, 10},
        // Gap after a character that fills the row exactly opens a new row.
        {"ABCDE", 0, 50, 10, 5, 2, 0, 5},
        {"ABC", 0, 9, 10, 0, 999, 0, 0},
        {"\xA4\xA4", 0, 15, 10, 0, 999, 1, 0},
        {"\xA4\xA4\xA4\xE5", 0, 40, 10, 0, 1, 2, 0},
        {"\xA4\xA4\xA4\xE5", 0, 39, 10, 0, 2, 2, 0},
        {"A\xA4", 0, 100, 10, 0, 1, 0, 2},  // lone lead byte: one byte
    };
    // d and s start at -1, so a count that is never written fails the check. They are not checked
    // for the 999 cases.
    for (const Case& c : cases) {
        int d = -1, s = -1;
        EXPECT_EQ(engine.CountRows(c.left, c.right, c.halfWidth, c.text, c.colGap, d, s), c.rows) << c.text;
        if (c.rows != 999) {
            EXPECT_EQ(d, c.doubles) << c.text;
            EXPECT_EQ(s, c.singles) << c.text;
        }
    }
}

}  // namespace
}  // namespace quillo
