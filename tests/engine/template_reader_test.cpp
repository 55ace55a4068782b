// The word stream after the header line: records, captions, limits, and
// the reader's failure that stops every later read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quillo.h"
#include "template_reader.h"
#include "test_support.h"

namespace quillo {
namespace {

using test::big5;

TEST(TemplateReader, LineRecordsInAnyWhiteSpace) {
    for (const char* text : {"2\t3\t10\t20\t110\t20\n", "2 3 10\n20\r\n110   20", " \t2\n\n3\t10 20 110 20 \r\n"}) {
        TemplateReader r;
        r.openText(text);
        LineInfo l;
        ASSERT_TRUE(r.readLine(l)) << text;
        EXPECT_EQ(l.style, 2);
        EXPECT_EQ(l.width, 3);
        EXPECT_FLOAT_EQ(l.x1, 10);
        EXPECT_FLOAT_EQ(l.y1, 20);
        EXPECT_FLOAT_EQ(l.x2, 110);
        EXPECT_FLOAT_EQ(l.y2, 20);
        EXPECT_FALSE(r.failed());
    }
}

TEST(TemplateReader, CaptionIsOneWordAndMayHoldAFullWidthBlankAndLineBreaks) {
    const std::string caption = big5("第一行") + "~~" + big5("第") + "\xA1\x40" + big5("二行");
    TemplateReader r;
    r.openText("1 0 0 10 10 0 0 0 0 5 0 0 " + caption + " 2 0 0 1 1 0 0 0 0 1 0 0 next");
    FrameInfo f;
    ASSERT_TRUE(r.readFrame(f, kCaptionLimit));
    EXPECT_EQ(f.label, caption);
    ASSERT_TRUE(r.readFrame(f, kCaptionLimit));
    EXPECT_EQ(f.style, 2);
    EXPECT_EQ(f.label, "next");
}

// A caption over 399 bytes is cut on a character boundary; what is left of
// the word is passed over, never read as the next record.
TEST(TemplateReader, LongCaptionIsCutAndTheRestPassedOver) {
    std::string chars;
    for (int i = 0; i < 250; ++i) chars += big5("字");
    const std::string odd = "a" + chars;   // the 399th byte would split a character
    const std::string even = chars;        // cut at 398
    TemplateReader r;
    r.openText("0 0 0 1 1 0 0 0 0 1 0 0 " + odd + "\n0 0 0 1 1 0 0 0 0 1 0 0 " + even +
               "\n5 0 0 1 1 0 0 0 0 1 0 0 after\n");
    FrameInfo f;
    ASSERT_TRUE(r.readFrame(f, kCaptionLimit));
    EXPECT_EQ(f.label, odd.substr(0, 399));
    ASSERT_TRUE(r.readFrame(f, kCaptionLimit));
    EXPECT_EQ(f.label, even.substr(0, 398));
    ASSERT_TRUE(r.readFrame(f, kCaptionLimit));
    EXPECT_EQ(f.style, 5);
    EXPECT_EQ(f.label, "after");
}

TEST(TemplateReader, KeywordIsReadWholeAndNeverCompared) {
    TemplateReader r;
    r.openText(std::string(300, 'K') + "\t4\n" + big5("任何字") + " 0 zzz");
    int count = -1;
    ASSERT_TRUE(r.readSectionHeader(count));
    EXPECT_EQ(count, 4);
    ASSERT_TRUE(r.readSectionHeader(count));
    EXPECT_EQ(count, 0);
    // No count: false, and "zzz" stays for the next reader.
    EXPECT_FALSE(r.readSectionHeader(count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(r.failed());
    // At the end of the text there is nothing to read.
    EXPECT_FALSE(r.readSectionHeader(count));
    EXPECT_EQ(count, 0);
}

TEST(TemplateReader, NegativeCountReadsAsEmpty) {
    TemplateReader r;
    r.openText("BLOCK_INFO -3\n");
    int count = 99;
    r.readSectionHeader(count);
    EXPECT_EQ(count, 0);
}

TEST(TemplateReader, AFailedReadStopsEveryLaterRead) {
    TemplateReader r;
    r.openText("1 x 2 3 4 5\n1 2 3 4 5 6\n");
    LineInfo l;
    l.style = 42;
    EXPECT_FALSE(r.readLine(l));
    EXPECT_EQ(l.style, 42);  // nothing of a broken record is handed out
    EXPECT_TRUE(r.failed());
    EXPECT_FALSE(r.readLine(l));
    int count = 7;
    EXPECT_FALSE(r.readSectionHeader(count));
    EXPECT_EQ(count, 0);
}

TEST(TemplateReader, NumbersInTheFormsTheDesignerAndHandsWrite) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"12.5", 12.5f}, {"-0.25", -0.25f}, {"+3", 3}, {".5", 0.5f}, {"7.", 7},
                 {"1e2", 100}, {"2.5E-1", 0.25f}, {"1e", 1}, {"1e400", 3.40282347e38f}};
    for (const Case& c : cases) {
        float v = 0;
        EXPECT_GT(scanDecimal(c.text, 0, v), 0u) << c.text;
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
    // Out of the range of a float: measures stay finite.
    const std::string tinyDecimal = "0." + std::string(60, '0') + "1";
    const std::string hugeDecimal = "1" + std::string(50, '0') + ".5";
    for (const std::string& text : {tinyDecimal, std::string("1e-400"), std::string("-1e-400")}) {
        float v = 1;
        EXPECT_EQ(scanDecimal(text, 0, v), text.size());
        EXPECT_EQ(v, 0.0f) << text;
    }
    for (const std::string& text : {hugeDecimal, std::string("1e400"), std::string("-123e999999999999")}) {
        float v = 0;
        EXPECT_EQ(scanDecimal(text, 0, v), text.size());
        EXPECT_EQ(std::abs(v), 3.40282347e38f) << text;
    }
    float v = 0;
    for (const char* bad : {"", "-", ".", "e5", "abc", "+.e1"}) EXPECT_EQ(scanDecimal(bad, 0, v), 0u) << bad;
    // "1e" takes the digit only.
    EXPECT_EQ(scanDecimal("1e", 0, v), 1u);
}

TEST(TemplateReader, MissingFileDoesNotOpen) {
    TemplateReader r;
    EXPECT_FALSE(r.open("/nonexistent/quillo/none.rpt"));
    EXPECT_FALSE(r.isOpen());
    LineInfo l;
    EXPECT_FALSE(r.readLine(l));
}

}  // namespace
}  // namespace quillo
