// Drawing pages from their page data files: what reaches the device.

#include <gtest/gtest.h>

#include "page_data.h"
#include "preview_pages.h"
#include "quillo.h"
#include "recording_device.h"
#include "render_pass.h"
#include "test_support.h"

namespace quillo::test {
namespace {

// Builds a template text: a header line with the paper code and two zero offsets, a line section
// with one record, an empty label section, and a block section with one record named "Text", which
// is the field page() writes into.
std::string templateText(int paperCode) {
    return std::to_string(paperCode) +
           "\t0\t0\n"
           "LINE_INFO\t1\n0\t1\t0\t0\t100\t0\t\n"
           "LABEL_STRING\t0\n"
           "BLOCK_INFO\t1\n"
           "0\t0\t10\t190\t250\t0\t0\t0\t0\t4\t0\t0\tText\n";
}

// Pages whose screen image is a recording device.
class RecordedPages : public PreviewPages {
public:
    // Each call records the requested size and replaces the device with a fresh RecordingDevice,
    // so what a test reads after a draw holds only that draw's calls; the returned pointer stays
    // valid as long as this object lives.
    Device* screenDevice(int width, int height) override {
        size = {width, height};
        device = RecordingDevice();
        device.fixedMetrics = metrics;
        return &device;
    }
    RecordingDevice device;
    // Copied into every new device; only the long-text test sets it, to force known character
    // sizes.
    std::optional<TextMetrics> metrics;
    // Stays {0, 0} until a screen device is asked for, which is how the draw-mode test sees that
    // nothing was drawn.
    std::pair<int, int> size{0, 0};
};

class RenderPass : public ::testing::Test {
protected:
    // The two templates differ only in their paper code, 0 for a4.rpt and 4 for a3.rpt, so any
    // difference in the drawn page comes from that code.
    void SetUp() override {
        writeFile(drive.rpt() / "a4.rpt", templateText(0));
        writeFile(drive.rpt() / "a3.rpt", templateText(4));
    }
    // Starts one page on the named template and writes value into its "Text" block; the tests draw
    // pages after this returns and the engine is gone, so the page data must outlive it.
    void page(const std::string& templateName, const std::string& value) {
        Quillo engine("c:\\kmv\\rpt\\" + templateName, 1);
        engine.NewPage();
        Quillo::WriteField("Text", value, 0, 0);
    }
    TempDrive drive;
    RecordingSink sink;
    RecordedPages pages;
};

TEST_F(RenderPass, TheScreenImageIsClearedByTheClassicRectangle) {
    pages.DrawMode = 1;
    page("a4.rpt", "x");
    page("a3.rpt", "x");
    struct Case {
        int index;
        std::pair<int, int> size;
        int edge;
    } cases[] = {{0, {1633, 1633}, 2000}, {1, {2000, 2000}, 1999}};
    // Because screenDevice makes a new device on each draw, the one sheet and one line checked
    // here belong to this page only.
    for (const Case& c : cases) {
        pages.currentPageIndex = c.index;
        ASSERT_TRUE(DrawScreenPage(pages));
        EXPECT_EQ(pages.size, c.size);
        ASSERT_FALSE(pages.device.fills.empty());
        const RecordedRectangle& fill = pages.device.fills.front();
        EXPECT_EQ(fill.right, c.edge);
        EXPECT_EQ(fill.bottom, c.edge);
        ASSERT_EQ(pages.device.sheets.size(), 1u);
        EXPECT_EQ(pages.device.sheets[0].resolution, 114);
        EXPECT_EQ(pages.device.lines.size(), 1u);
    }
}

TEST_F(RenderPass, TheLeadingBlankMarkIsUndoneOnlyAtTheStart) {
    pages.DrawMode = 1;
    page("a4.rpt", " ab");
    page("a4.rpt", "a\x01" "b");
    pages.currentPageIndex = 0;
    DrawScreenPage(pages);
    // A leading blank in the written value is drawn as given.
    EXPECT_EQ(pages.device.drawnText(), " ab");
    pages.currentPageIndex = 1;
    DrawScreenPage(pages);
    // A 0x01 byte inside the value is kept where it stands.
    EXPECT_EQ(pages.device.drawnText(), "a\x01" "b");
}

TEST_F(RenderPass, ALongTextIsDrawnWhole) {
    pages.DrawMode = 1;
    pages.metrics = TextMetrics{1, 2};  // one unit a row, one unit a character
    std::string text;
    // 1998 characters cycling a to z; with one unit per character, the test expects the whole text
    // with nothing cut off.
    for (int i = 0; i < 1998; ++i) text += static_cast<char>('a' + i % 26);
    page("a4.rpt", text);
    DrawScreenPage(pages);
    EXPECT_EQ(pages.device.drawnText(), text);
}

TEST_F(RenderPass, AMissingPageFileShowsAnEmptyPage) {
    pages.DrawMode = 1;
    pages.currentPageIndex = 0;  // no page was started
    // The draw reports failure, yet the screen is still sized and cleared as for a4, no text is
    // drawn and exactly one notice is given.
    EXPECT_FALSE(DrawScreenPage(pages));
    EXPECT_EQ(pages.size, std::make_pair(1633, 1633));
    EXPECT_FALSE(pages.device.fills.empty());
    EXPECT_TRUE(pages.device.texts.empty());
    EXPECT_EQ(pages.device.notices.size(), 1u);
}

TEST_F(RenderPass, OtherDrawModesDrawNothing) {
    pages.DrawMode = 1;
    page("a4.rpt", "x");
    // The page is made in mode 1, then the mode changes, so only the drawing step sees mode 2: no
    // screen device is requested and no call reaches the device.
    pages.DrawMode = 2;
    pages.RenderPages();
    EXPECT_EQ(pages.size, std::make_pair(0, 0));
    EXPECT_TRUE(pages.device.calls.empty());
}

TEST_F(RenderPass, ATemplatePathWithBlanksIsReadWhole) {
    writeFile(drive.rpt() / "my form.rpt", templateText(0));
    pages.DrawMode = 1;
    Quillo engine("c:\\kmv\\rpt\\a4.rpt", 1);
    // A template name starting with a backslash is taken from the engine's template folder; the
    // expected path keeps the blank and uses the folder's spelling, and no message may reach the
    // sink.
    engine.NewPageWithTemplate("\\my form.rpt");
    Quillo::WriteField("Text", "x", 0, 0);
    DrawScreenPage(pages);
    ASSERT_EQ(pages.device.sheets.size(), 1u);
    EXPECT_EQ(pages.device.sheets[0].templatePath, "c:\\Kmv\\Rpt\\my form.rpt");
    EXPECT_EQ(pages.device.drawnText(), "x");
    EXPECT_TRUE(sink.messages.empty());
}

}  // namespace
}  // namespace quillo::test
