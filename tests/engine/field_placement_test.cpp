// Placing page records into their blocks: lookup, messages, position
// arithmetic and pictures, on a recording device.

#include <gtest/gtest.h>

#include "preview_pages.h"
#include "quillo.h"
#include "recording_device.h"
#include "test_support.h"

namespace quillo::test {
namespace {

// Header: A4, x offset 10, y offset 0, second offsets 3 and -2.
// Blocks: L (style 0) and R (style 1) with the worked example's geometry,
// two blocks named Total, and a Logo block.
const char* kTemplate =
    "0\t10\t0\t3\t-2\n"
    "LINE_INFO\t0\n"
    "LABEL_STRING\t0\n"
    "BLOCK_INFO\t6\n"
    "0\t20\t30\t40\t10\t0\t0\t0\t0\t4\t1\t0\tL\n"
    "1\t20\t30\t40\t10\t0\t0\t0\t0\t4\t1\t0\tR\n"
    "0\t0\t0\t50\t10\t0\t0\t0\t0\t4\t0\t0\tTotal\n"
    "0\t0\t100\t50\t10\t0\t0\t0\t0\t4\t0\t0\tTotal\n"
    "0\t5\t60\t40\t20\t0\t0\t0\t0\t4\t0\t0\tLogo\n"
    "0\t0\t150\t190\t30\t0\t0\t0\t0\t4\t0\t0\tLong\n";

class FieldPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(drive.rpt() / "field.rpt", kTemplate);
        writeFile(drive.tmp() / "logo.bmp", "not really a bitmap, the recording device does not read it");
        writeFile(drive.tmp() / "LOGO.GIF", "gif");
        writeFile(drive.tmp() / "logo.png", "png");
    }

    // An engine on the template with its blocks read, drawing on the recorder.
    std::unique_ptr<Quillo> engine(int drawMode, int resolution) {
        pages.DrawMode = drawMode;
        auto e = std::make_unique<Quillo>("c:\\kmv\\rpt\\field.rpt", 1);
        e->DrawLines();
        e->DrawLabels();
        e->ReadBlocks();
        e->device = &device;
        e->resolution = resolution;
        return e;
    }

    TempDrive drive;
    PreviewPages pages;
    RecordingDevice device;
    RecordingSink sink;
};

TEST_F(FieldPlacement, PositionFollowsTheWorkedExample) {
    struct Case {
        int drawMode, resolution;
        const char* block;
        int expectedX;
    } cases[] = {
        {1, 114, "L", 163},        // trunc(36.5 * 114 / 25.4)
        {1, 114, "R", 334 - 17},   // right edge 334 less the cell width (4 mm = 17 units)
        {0, 600, "L", 791},        // no second offsets when printing
    };
    for (const Case& c : cases) {
        device.texts.clear();
        auto e = engine(c.drawMode, c.resolution);
        e->DrawField(c.block, "A", 2.5f, 0);
        ASSERT_EQ(device.texts.size(), 1u) << c.block;
        EXPECT_EQ(device.texts[0].x, c.expectedX) << c.block << " at " << c.resolution;
        EXPECT_EQ(device.texts[0].colour, kBlack);
    }
}

TEST_F(FieldPlacement, SecondOffsetsMoveValuesOnTheScreenOnly) {
    auto e = engine(1, 600);
    e->DrawField("L", "A", 0, 0);
    auto screen = device.texts.at(0);
    device.texts.clear();
    pages.DrawMode = 0;
    e->DrawField("L", "A", 0, 0);
    auto paper = device.texts.at(0);
    EXPECT_EQ(screen.x - paper.x, e->MmToDevice(34.0f) - e->MmToDevice(31.0f));  // 3 mm right
    EXPECT_LT(screen.y, paper.y);                                                  // 2 mm up
}

TEST_F(FieldPlacement, TheLastBlockOfANameReceivesTheValue) {
    auto e = engine(0, 600);
    e->DrawField("Total", "9", 0, 0);
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0].y, e->MmToDevice(100.0f));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(FieldPlacement, AMissingBlockIsReportedOnTheScreenOnly) {
    const std::string expected = big5("欄位(total)不存在,請檢查報表檔或原始程式.");
    {
        auto e = engine(1, 114);
        e->DrawField("total", "9", 0, 0);  // names are case-sensitive
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].text, expected);
        EXPECT_EQ(sink.messages[0].kind, BoxKind::Information);
        EXPECT_TRUE(device.texts.empty());
    }
    sink.messages.clear();
    device.notices.clear();
    {
        auto e = engine(0, 600);
        e->DrawField("total", "9", 0, 0);
        e->DrawField("Total", "9", 0, 0);  // the rest of the page still prints
        EXPECT_TRUE(sink.messages.empty());
        ASSERT_EQ(device.notices.size(), 1u);  // the trace still records it
        EXPECT_EQ(device.notices[0], expected);
        EXPECT_EQ(device.texts.size(), 1u);
    }
}

TEST_F(FieldPlacement, AVeryLongMissingNameIsCutNotOverrun) {
    auto e = engine(1, 114);
    e->DrawField(std::string(600, 'x'), "9", 0, 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_LE(sink.messages[0].text.size(), 257u);
    EXPECT_EQ(sink.messages[0].text.substr(0, 5), big5("欄位("));
}

TEST_F(FieldPlacement, PicturesAreStretchedOrCopiedAtTheirOwnSize) {
    struct Case {
        const char* text;
        bool drawn;
        PictureKind kind;
        bool natural;
        float widthMm, heightMm;
    } cases[] = {
        {"AddPictureC:\\kmv\\tmp\\logo.bmp/30/12.5", true, PictureKind::Bmp, false, 30, 12.5f},
        {"AddPictureC:\\kmv\\tmp\\logo.bmp/30/0", true, PictureKind::Bmp, false, 30, 0},
        {"AddPictureC:\\kmv\\tmp\\logo.bmp/0.5/0.5", true, PictureKind::Bmp, true, 0, 0},
        {"AddPicture  C:\\kmv\\tmp\\LOGO.GIF/10/10 \r", true, PictureKind::Gif, false, 10, 10},
        {"AddPictureC:\\kmv\\tmp\\logo.png/10/10", false, {}, false, 0, 0},      // unknown kind
        {"AddPictureC:\\kmv\\tmp\\missing.bmp/10/10", false, {}, false, 0, 0},   // no such file
        {"AddPicture/10/10", false, {}, false, 0, 0},                            // empty path
        {"AddPictureC:\\kmv\\tmp\\logo.bmp", false, {}, false, 0, 0},            // malformed
        {"AddPictureC:\\kmv\\tmp\\logo.bmp/wide/10", false, {}, false, 0, 0},    // malformed
    };
    for (const Case& c : cases) {
        device.pictures.clear();
        auto e = engine(0, 600);
        e->DrawField("AddPictureLogo", c.text, 0, 0);
        EXPECT_TRUE(sink.messages.empty()) << c.text;
        ASSERT_EQ(device.pictures.size(), c.drawn ? 1u : 0u) << c.text;
        if (!c.drawn) continue;
        const RecordedPicture& p = device.pictures[0];
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.natural, c.natural) << c.text;
        EXPECT_EQ(p.x, e->MmToDevice(15.0f)) << c.text;  // left 5 + x offset 10
        EXPECT_EQ(p.y, e->MmToDevice(60.0f)) << c.text;
        if (!c.natural) {
            EXPECT_EQ(p.width, e->MmToDevice(c.widthMm)) << c.text;
            EXPECT_EQ(p.height, e->MmToDevice(c.heightMm)) << c.text;
        }
    }
}

TEST_F(FieldPlacement, APictureNeedsBothPrefixes) {
    auto e = engine(1, 114);
    // A field name with the prefix but a plain text is looked up whole.
    e->DrawField("AddPictureLogo", "plain text", 0, 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, big5("欄位(AddPictureLogo)不存在,請檢查報表檔或原始程式."));
    // The prefix on the text alone writes the text into the block.
    e->DrawField("Logo", "AddPictureX/1/1", 0, 0);
    EXPECT_TRUE(device.pictures.empty());
    EXPECT_EQ(device.drawnText().substr(0, 10), "AddPicture");
}

}  // namespace
}  // namespace quillo::test
