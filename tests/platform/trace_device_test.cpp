// The drawing trace: its records, exactly as tools outside read them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <sstream>
#include <string>

#include "preview_pages.h"
#include "quillo.h"
#include "test_support.h"
#include "trace_device.h"

namespace quillo {
namespace {

using test::big5;
using test::TempDrive;

// Makes one QApplication for the whole process, and only when no application instance exists yet.
// The early return stops a second instance being made when another test already created one.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // argc and argv are static because the application object keeps referring to them for as long
    // as it lives, which is until the program exits.
    static int argc = 1;
    static char name[] = "quillo-platform-tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// Draws a one-line, one-label template through a 600 dpi TracePrinterPort and compares every
// record byte for byte. The line from 10 to 110 mm at 20 mm, shifted by the header's 5 mm each
// way, gives the expected 354, 2716 and 590: mm*600/25.4 truncated, for example 15*600/25.4 =
// 354.3, which becomes 354.
TEST(TraceDevice, PageOfTheFormatExample) {
    TempDrive drive;
    PreviewPages pages;
    pages.DrawMode = 0;
    test::writeFile(drive.rpt() / "demo.rpt",
                    "0\t5\t5\nLINE_INFO\t1\n0\t1\t10\t20\t110\t20\nLABEL_STRING\t1\n"
                    "0\t5\t7\t40\t10\t0\t0\t0\t0\t4\t1\t0\t" + big5("姓名") + "\nBLOCK_INFO\t0\n");
    std::ostringstream out;
    TracePrinterPort port(out, 600);
    EXPECT_EQ(port.resolution(), 600);
    Device* device = port.beginDocument("doc", 0);
    ASSERT_NE(device, nullptr);
    // The device puts its own sheet count in front of the fields given. Here this is the first
    // sheet, so the record starts "sheet\t1".
    device->sheetBegins({1, 0, 600, 0, "c:\\kmv\\rpt\\demo.rpt"});
    Quillo engine("c:\\kmv\\rpt\\demo.rpt", 1);
    engine.device = device;
    // The engine takes its resolution from the port, so millimetres scale to 600 dots per inch.
    // That scaling produces the numbers in the line record below.
    engine.resolution = port.resolution();
    engine.DrawLines();
    engine.DrawLabels();
    port.endDocument();
    // Each record is one tab-separated line naming its kind first. Text is split one character per
    // record, with the character's Big5 code in hex as the last field.
    EXPECT_EQ(out.str(),
              "sheet\t1\t1\t0\t600\t0\tc:\\kmv\\rpt\\demo.rpt\n"
              "line\t354\t590\t2716\t590\t0\t1\t000000\n"
              "text\t259\t283\t細明體\t94\t0\t000000\t姓\tA96D\n"
              "text\t353\t283\t細明體\t94\t0\t000000\t名\tA657\n");
    EXPECT_TRUE(port.ok());
}

// Drives TraceDevice directly to pin the fields of each kind of record, and to show which calls
// write nothing.
TEST(TraceDevice, RecordsAndFields) {
    std::ostringstream out;
    TraceDevice device(out);
    // The pen's width 3 and style 10 are copied into every line record, and the colour {255, 0,
    // 16} is written as hex FF0010.
    const Handle pen = device.createPen(3, 10, {255, 0, 16});
    const Handle previousPen = device.selectObject(pen);
    // moveTo writes nothing. Each lineTo writes one segment from the current point, and its end
    // becomes the next start: (-5,7)-(20,7), then (20,7)-(20,40). Negative coordinates pass
    // through unchanged.
    device.moveTo(-5, 7);
    device.lineTo(20, 7);
    device.lineTo(20, 40);
    device.rectangle(2, 3, 98, 97);
    device.fillWhite(0, 0, 100, 100);  // not a record
    device.selectObject(previousPen);
    device.releaseObject(pen);

    // For a height of -24 the metrics report 24 for both line height and width, while the text
    // records keep -24 as given.
    const Handle upright = device.createFont({"標楷體", -24, 0, 0, 400});
    // The -900 escapement marks this font as turned, which the text record shows as 1 in the field
    // after the size. With a height of 0, the line height is 0.
    const Handle turned = device.createFont({"3 of 9 Barcode", 0, -900, -900, 400});
    const Handle previousFont = device.selectObject(upright);
    EXPECT_EQ(device.textMetrics().lineHeight, 24);
    EXPECT_EQ(device.textMetrics().maxWidth, 24);
    device.setTextColour({255, 0, 0});
    device.textOut(1, 2, "A", 1);
    const std::string chinese = big5("中");
    device.textOut(3, 4, chinese.data(), 2);
    // Tab, newline, a pair that is not Big5 and a lone lead byte each show as U+FFFD (bytes EF BF
    // BD), while the hex field keeps the raw bytes. A character can therefore never add a field or
    // a record.
    device.textOut(5, 6, "\t", 1);
    device.textOut(5, 6, "\n", 1);
    device.textOut(5, 6, "\xFF\x30", 2);  // not Big5
    device.textOut(5, 6, "\xA4", 1);      // a lone lead byte
    device.selectObject(turned);
    EXPECT_EQ(device.textMetrics().lineHeight, 0);
    device.textOut(7, 8, "*", 1);
    device.selectObject(previousFont);
    device.releaseObject(upright);
    device.releaseObject(turned);
    // Zero live objects proves that releasing the pen and both fonts balanced every create.
    EXPECT_EQ(device.liveObjects(), 0u);

    // The newline becomes a literal backslash-n and the tab becomes U+FFFD, so the notice stays
    // one record. In the expected text, "end" is a separate literal so the \xBD escape cannot
    // swallow its "e".
    device.notice(big5("欄位(X)不存在") + "\nline two\tend");
    // The sheet count runs 1, then 2, apart from the page numbers 3 and 4 passed in. The Big5 file
    // name comes out as UTF-8.
    device.sheetBegins({3, 9, 114, 1, "c:\\kmv\\rpt\\" + big5("表") + ".rpt"});
    device.sheetBegins({4, 9, 114, 1, "x.rpt"});

    EXPECT_EQ(out.str(),
              "line\t-5\t7\t20\t7\t3\t10\tFF0010\n"
              "line\t20\t7\t20\t40\t3\t10\tFF0010\n"
              "blank\t2\t3\t98\t97\n"
              "text\t1\t2\t標楷體\t-24\t0\tFF0000\tA\t41\n"
              "text\t3\t4\t標楷體\t-24\t0\tFF0000\t中\tA4A4\n"
              "text\t5\t6\t標楷體\t-24\t0\tFF0000\t\xEF\xBF\xBD\t09\n"
              "text\t5\t6\t標楷體\t-24\t0\tFF0000\t\xEF\xBF\xBD\t0A\n"
              "text\t5\t6\t標楷體\t-24\t0\tFF0000\t\xEF\xBF\xBD\tFF30\n"
              "text\t5\t6\t標楷體\t-24\t0\tFF0000\t\xEF\xBF\xBD\tA4\n"
              "text\t7\t8\t3 of 9 Barcode\t0\t1\tFF0000\t*\t2A\n"
              "notice\t欄位(X)不存在\\nline two\xEF\xBF\xBD" "end\n"
              "sheet\t1\t3\t9\t114\t1\tc:\\kmv\\rpt\\表.rpt\n"
              "sheet\t2\t4\t9\t114\t1\tx.rpt\n");
}

// A picture record is written only when the file decodes. With the last argument false, the given
// size (300, 0) is recorded; with true, the image's own 7x5 pixels are recorded. A corrupt JPEG
// and a missing GIF return false and write nothing.
TEST(TraceDevice, PicturesOnlyWhenTheyLoad) {
    ensureApplication();
    TempDrive drive;
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::black);
    const std::string bmp = (drive.tmp() / "logo.bmp").string();
    ASSERT_TRUE(image.save(QString::fromStdString(bmp), "bmp"));
    test::writeFile(drive.tmp() / "broken.jpg", "not a jpeg");

    std::ostringstream out;
    TraceDevice device(out);
    EXPECT_TRUE(device.drawPicture(bmp, PictureKind::Bmp, 10, 20, 300, 0, false));
    EXPECT_TRUE(device.drawPicture(bmp, PictureKind::Bmp, 10, 20, 300, 0, true));
    EXPECT_FALSE(device.drawPicture((drive.tmp() / "broken.jpg").string(), PictureKind::Jpeg, 0, 0, 1, 1, false));
    EXPECT_FALSE(device.drawPicture((drive.tmp() / "none.gif").string(), PictureKind::Gif, 0, 0, 1, 1, false));
    EXPECT_EQ(out.str(), "picture\t10\t20\t300\t0\t" + bmp + "\npicture\t10\t20\t7\t5\t" + bmp + "\n");
}

}  // namespace
}  // namespace quillo
