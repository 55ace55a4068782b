// Drawing a template's lines and captions, and the millimetre to device
// mapping, on a recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "preview_pages.h"
#include "quillo.h"
#include "recording_device.h"
#include "test_support.h"

namespace quillo {
namespace {

using test::RecordedLine;
using test::RecordedText;
using test::RecordingDevice;
using test::TempDrive;

// Builds one record for the lines section: style, width and the two end points, separated by tabs
// and ended by a newline. The coordinates are passed as text so a test can write decimal
// millimetres.
std::string lineRecord(int style, int width, const char* x1, const char* y1, const char* x2, const char* y2) {
    return std::to_string(style) + "\t" + std::to_string(width) + "\t" + x1 + "\t" + y1 + "\t" + x2 + "\t" +
           y2 + "\n";
}

// A template of the given header line, lines and labels, no blocks.
std::string templateText(const std::string& header, const std::vector<std::string>& lines,
                         const std::vector<std::string>& labels, const std::vector<std::string>& blocks = {}) {
    // Writes the header line, then the LINE_INFO, LABEL_STRING and BLOCK_INFO sections in that
    // order. Each section opens with a record count taken from the vector's size, so the count
    // always matches what follows. Each record must bring its own trailing newline.
    std::string text = header + "\nLINE_INFO\t" + std::to_string(lines.size()) + "\n";
    for (const auto& l : lines) text += l;
    text += "LABEL_STRING\t" + std::to_string(labels.size()) + "\n";
    for (const auto& l : labels) text += l;
    text += "BLOCK_INFO\t" + std::to_string(blocks.size()) + "\n";
    for (const auto& b : blocks) text += b;
    return text;
}

// Each drawTemplate call builds a fresh engine, but the device and the pages outlive it. Tests
// therefore clear the recorded lines and texts between draws, or the results of both draws pile
// up.
class TemplateDrawing : public ::testing::Test {
protected:
    // Loads the template and draws its lines and labels at the resolution.
    void drawTemplate(const std::string& text, int resolution, int drawMode) {
        test::writeFile(drive.rpt() / "form.rpt", text);
        // The draw mode is set on the preview pages, not on the engine. In these tests, 0 prints
        // in black, 1 draws in red with the second offsets added, and 2 keeps the device's own pen
        // and colour.
        pages.DrawMode = drawMode;
        engine = std::make_unique<Quillo>("c:\\kmv\\rpt\\form.rpt", 1);
        // The device and resolution are set before DrawLines and DrawLabels, because every
        // coordinate those calls draw is mapped at this resolution onto this device.
        engine->device = &device;
        engine->resolution = resolution;
        engine->DrawLines();
        engine->DrawLabels();
    }

    TempDrive drive;
    PreviewPages pages;
    RecordingDevice device;
    std::unique_ptr<Quillo> engine;
};

// Each result is mm × resolution / 25.4, truncated toward zero. For example, 15 mm at 600 dpi is
// 354.33, giving 354, and -1 mm is -23.6, giving -23. Exactly 25.4 mm gives the resolution itself.
// Values beyond int clamp to its limits, and infinity clamps to the maximum. NaN, or a resolution
// of zero, gives 0.
TEST(MmToDevice, TruncatesTheProductWithOneInchExact) {
    struct Case {
        int resolution;
        float mm;
        int expected;
    } cases[] = {
        {600, 15, 354},   {600, 115, 2716}, {114, 15, 67},     {114, 115, 516},  {600, 25, 590},
        {114, 25, 112},   {600, 11, 259},   {600, 29, 685},    {114, 36.5f, 163}, {114, 74.5f, 334},
        {600, 33.5f, 791}, {600, 25.4f, 600}, {114, 25.4f, 114}, {600, 50.8f, 1200}, {300, 12.7f, 150},
        {600, -1, -23},   {600, -0.01f, 0}, {114, 0, 0},       {0, 100, 0},
        {600, 1e30f, std::numeric_limits<int>::max()},
        {600, -1e30f, std::numeric_limits<int>::min()},
        {600, std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {600, std::nanf(""), 0},
    };
    Quillo engine;
    for (const Case& c : cases) {
        engine.resolution = c.resolution;
        EXPECT_EQ(engine.MmToDevice(c.mm), c.expected) << c.resolution << " dpi, " << c.mm << " mm";
    }
}

// The header's x and y offsets of 5 mm are added to both ends. So 15 mm maps to 354 at 600 dpi and
// 67 at 114 dpi, 25 mm maps to 590 and 112, and 115 mm maps to 2716 and 516.
TEST_F(TemplateDrawing, LineMappedAtPrinterAndScreenResolutions) {
    const std::string form = templateText("0\t5\t5", {lineRecord(0, 1, "10", "20", "110", "20")}, {});
    drawTemplate(form, 600, 0);
    ASSERT_EQ(device.lines.size(), 1u);
    const RecordedLine& printed = device.lines[0];
    EXPECT_EQ(std::vector<int>({printed.x1, printed.y1, printed.x2, printed.y2}),
              std::vector<int>({354, 590, 2716, 590}));
    EXPECT_EQ(printed.pen.colour, kBlack);
    EXPECT_EQ(printed.pen.width, 1);

    device.lines.clear();
    drawTemplate(form, 114, 0);
    ASSERT_EQ(device.lines.size(), 1u);
    const RecordedLine& shown = device.lines[0];
    EXPECT_EQ(std::vector<int>({shown.x1, shown.y1, shown.x2, shown.y2}), std::vector<int>({67, 112, 516, 112}));
}

// Each record's style is the code modulo 5, and its width is the code itself. Codes 0 to 2 keep
// their width, code 3 gives 10 at 600 dpi but 2 at 114 dpi, and code 7 gives 5 at 300 dpi. After
// every draw the pen is released and the stock pen is selected again.
TEST_F(TemplateDrawing, PenWidthsAndStyles) {
    struct Case {
        int code, resolution, width;
    } cases[] = {{0, 600, 0}, {1, 600, 1}, {2, 600, 2}, {2, 114, 2}, {3, 600, 10}, {3, 114, 2}, {7, 300, 5}};
    for (const Case& c : cases) {
        device.lines.clear();
        drawTemplate(templateText("0\t0\t0", {lineRecord(c.code % 5, c.code, "0", "0", "10", "0")}, {}),
                     c.resolution, 0);
        ASSERT_EQ(device.lines.size(), 1u);
        EXPECT_EQ(device.lines[0].pen.width, c.width) << c.code << " at " << c.resolution;
        EXPECT_EQ(device.lines[0].pen.style, c.code % 5);
        EXPECT_EQ(device.objects().liveObjects(), 0u);
        EXPECT_EQ(device.objects().selectedPen(), DeviceObjects::kStockPen);
    }
}

// In mode 0 the line and label are drawn in black at their own places. Mode 1 draws them in red
// and adds the second offsets, 3 mm to x and -2 mm to y. The label AB yields one text per
// character.
TEST_F(TemplateDrawing, DrawModeColoursAndSecondOffsets) {
    const std::string label = "0\t10\t0\t20\t10\t0\t0\t0\t0\t5\t1\t0\tAB\n";
    const std::string form =
        templateText("0\t0\t0\t3\t-2", {lineRecord(1, 1, "10", "20", "110", "20")}, {label});

    drawTemplate(form, 600, 0);
    ASSERT_EQ(device.lines.size(), 1u);
    ASSERT_EQ(device.texts.size(), 2u);
    const RecordedLine printedLine = device.lines[0];
    const RecordedText printedText = device.texts[0];
    EXPECT_EQ(printedLine.pen.colour, kBlack);
    EXPECT_EQ(printedText.colour, kBlack);

    device.lines.clear();
    device.texts.clear();
    drawTemplate(form, 600, 1);
    ASSERT_EQ(device.lines.size(), 1u);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.lines[0].pen.colour, kRed);
    EXPECT_EQ(device.texts[0].colour, kRed);
    // 3 mm right, 2 mm up.
    EXPECT_EQ(device.lines[0].x1, 307);  // 13 mm
    EXPECT_EQ(device.lines[0].y1, 425);  // 18 mm
    EXPECT_EQ(printedLine.x1, 236);
    EXPECT_EQ(printedLine.y1, 472);
    EXPECT_EQ(device.texts[0].x, 330);   // 14 mm against 11 mm
    EXPECT_EQ(printedText.x, 259);
    EXPECT_EQ(device.texts[0].y, -47);   // -2 mm against 0
    EXPECT_EQ(printedText.y, 0);
}

// Mode 2 creates no pen, so the line takes the stock pen's black and width 0 whatever the record
// says. The label takes the device's current text colour, and the second offsets are not added.
TEST_F(TemplateDrawing, OtherDrawModesUseTheDevicesPenAndColour) {
    const std::string label = "0\t10\t0\t20\t10\t0\t0\t0\t0\t5\t1\t0\tAB\n";
    const std::string form = templateText("0\t0\t0\t3\t-2", {lineRecord(1, 3, "10", "20", "110", "20")}, {label});
    device.setTextColour({0, 0, 255});
    drawTemplate(form, 600, 2);
    ASSERT_EQ(device.lines.size(), 1u);
    EXPECT_EQ(device.lines[0].pen.colour, kBlack);  // the stock pen
    EXPECT_EQ(device.lines[0].pen.width, 0);
    EXPECT_EQ(device.lines[0].x1, 236);             // no second offsets
    for (const std::string& call : device.calls) EXPECT_NE(call, "createPen");
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].colour, (Colour{0, 0, 255}));
}

TEST_F(TemplateDrawing, CaptionFrameAndMetrics) {
    // Frame 20 mm wide at x 10 mm with a 1 mm margin: 259 to 685 at 600 dpi.
    // Style 1 starts at right - maxWidth; ychar 5 mm is 118 units.
    const std::string label = "1\t10\t4\t20\t10\t2\t1\t0\t1\t5\t1\t1\tAB\n";
    drawTemplate(templateText("0\t0\t0", {}, {label}), 600, 0);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].x, 685 - 118);
    EXPECT_EQ(device.texts[0].y, 118);  // 5 mm: top 4 + ymargin 1
    EXPECT_EQ(device.texts[0].font.height, 118);
    // The next character steps back by halfWidth (59) and the column gap (23).
    EXPECT_EQ(device.texts[1].x, 685 - 118 - 59 - 23);

    device.texts.clear();
    // With style 0 instead of 1, the caption starts at the frame's left plus the margin, 11 mm,
    // which maps to 259.
    drawTemplate(templateText("0\t0\t0", {}, {"0\t10\t4\t20\t10\t2\t1\t0\t0\t5\t1\t1\tAB\n"}), 600, 0);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].x, 259);
}

// An empty lines section is still consumed, so the label and block sections after it are found.
// ReadBlocks reads the blocks separately, after drawing.
TEST_F(TemplateDrawing, SectionsAreReadInOrder) {
    const std::string block = "0\t20\t30\t40\t10\t0\t0\t0\t0\t5\t1\t0\tTotal\n";
    // No lines: the labels and blocks still read.
    drawTemplate(templateText("0\t0\t0", {}, {"0\t0\t0\t50\t10\t0\t0\t0\t0\t5\t0\t0\tX\n"}, {block}), 600, 0);
    EXPECT_TRUE(device.lines.empty());
    EXPECT_EQ(device.drawnText(), "X");
    engine->ReadBlocks();
    ASSERT_EQ(engine->blockCount, 1);
    EXPECT_EQ(engine->blocks[0].label, "Total");
}

// The count claims three records, and the second one holds x where a number belongs. The first
// line is drawn, then reading stops and no text follows.
TEST_F(TemplateDrawing, UnreadableRecordsStopTheDrawing) {
    // The lines section claims three records but holds one and a broken one.
    const std::string form = "0\t0\t0\nLINE_INFO\t3\n0\t1\t0\t0\t10\t0\n0\t1\tx\t0\t10\t0\n";
    drawTemplate(form, 600, 0);
    EXPECT_EQ(device.lines.size(), 1u);
    EXPECT_TRUE(device.texts.empty());
}

// At 114 dpi on the screen the value sits at 36.5 mm, trunc(36.5 × 114 / 25.4) = 163. Printed at
// 600 dpi it sits at 33.5 mm, which maps to 791. The 3 mm between the two is the second x offset.
// The right block's value lands at 334 less 22, with 334 being 74.5 mm.
TEST_F(TemplateDrawing, FieldFrameOfTheWorkedExample) {
    const std::string block = "0\t20\t30\t40\t10\t0\t0\t0\t0\t5\t1\t0\tName\n";
    const std::string right = "1\t20\t30\t40\t10\t0\t0\t0\t0\t5\t1\t0\tRight\n";
    const std::string form = templateText("0\t10\t0\t3\t0", {}, {}, {block, right});

    drawTemplate(form, 114, 1);
    engine->ReadBlocks();
    engine->DrawField("Name", "A", 2.5f, 0);
    engine->DrawField("Right", "A", 2.5f, 0);
    ASSERT_EQ(device.texts.size(), 2u);
    EXPECT_EQ(device.texts[0].x, 163);
    EXPECT_EQ(device.texts[1].x, 334 - 22);  // ychar 5 mm = 22 units at 114 dpi

    device.texts.clear();
    drawTemplate(form, 600, 0);
    engine->ReadBlocks();
    engine->DrawField("Name", "A", 2.5f, 0);
    ASSERT_EQ(device.texts.size(), 1u);
    EXPECT_EQ(device.texts[0].x, 791);
}

}  // namespace
}  // namespace quillo
