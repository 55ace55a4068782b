// The painter device on real images: characters land in their cells and
// frames, pens, blanking, pictures ANDed with the page (also where the paint
// engine knows no raster operations), and Code 39 bars that zbarimg reads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPageSize>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fonts.h"
#include "painter_device.h"
#include "preview_pages.h"
#include "quillo.h"
#include "recording_device.h"
#include "test_support.h"
#include "trace_device.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;
using test::big5;
using test::RecordingDevice;
using test::TempDrive;

// Makes one QApplication per process as a function-local static and registers the font
// substitutions with it; argc and argv are static because QApplication keeps references to them,
// and when an application already exists nothing is done.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "quillo-platform-tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    registerFontSubstitutions();
}

QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A pixel counts as ink when its grey value is below 128.
bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// The area is clipped to the image first, so a cell reaching past the edge counts only its visible
// pixels; the loops include the bottom and right edges.
int darkPixels(const QImage& image, QRect area) {
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(image, x, y)) ++count;
    return count;
}

// Where test pictures go for a person to look at.
fs::path outputDir() {
    // Uses QUILLO_BINARY_DIR when set, otherwise the system temporary folder, and creates
    // test-output under it.
    const char* binary = std::getenv("QUILLO_BINARY_DIR");
    fs::path dir = fs::path(binary ? binary : fs::temp_directory_path().string()) / "test-output";
    fs::create_directories(dir);
    return dir;
}

// Passes every operation on and keeps the text-output positions.
class PositionTap : public Device {
public:
    // Every call goes to inner unchanged; only textOut also stores its point.
    explicit PositionTap(Device& inner) : inner_(inner) {}
    Handle createPen(int s, int w, Colour c) override { return inner_.createPen(s, w, c); }
    Handle createFont(const FontSpec& f) override { return inner_.createFont(f); }
    Handle selectObject(Handle o) override { return inner_.selectObject(o); }
    void releaseObject(Handle o) override { inner_.releaseObject(o); }
    void moveTo(int x, int y) override { inner_.moveTo(x, y); }
    void lineTo(int x, int y) override { inner_.lineTo(x, y); }
    void rectangle(int l, int t, int r, int b) override { inner_.rectangle(l, t, r, b); }
    void fillWhite(int l, int t, int r, int b) override { inner_.fillWhite(l, t, r, b); }
    void setBackgroundTransparent() override { inner_.setBackgroundTransparent(); }
    TextMetrics textMetrics() override { return inner_.textMetrics(); }
    void textOut(int x, int y, const char* bytes, int count) override {
        positions.push_back({x, y});
        inner_.textOut(x, y, bytes, count);
    }
    void setTextColour(Colour c) override { inner_.setTextColour(c); }
    bool drawPicture(const std::string& p, PictureKind k, int x, int y, int w, int h, bool n) override {
        return inner_.drawPicture(p, k, x, y, w, h, n);
    }
    // Points in the order textOut was called.
    std::vector<QPoint> positions;

private:
    // A reference, so the wrapped device must outlive the tap.
    Device& inner_;
};

// Writes a label record in the block field order: style, left, top, width, height, both gaps 0,
// distribution, font, ychar, both margins 1, then the text; %g keeps measures like 5 or 2.5 short.
std::string labelRecord(int style, float left, float top, float width, float height, int distribution,
                        int font, float ychar, const std::string& text) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%d\t%g\t%g\t%g\t%g\t0\t0\t%d\t%d\t%g\t1\t1\t", style, left, top,
                  width, height, distribution, font, ychar);
    return buffer + text + "\n";
}

// Every writing style and distribution, one frame each, in a grid of
// 30 x 40 mm frames 35 mm and 45 mm apart.
struct SampleFrame {
    // Writing style and distribution of one sample frame.
    int style, distribution;
    // Frame position in millimetres.
    float left, top;
};
// Frame size in millimetres.
constexpr float kFrameWidth = 30, kFrameHeight = 40;

// Styles 0 and 1 get digits for distribution 5 and a shorter text for 6; every other frame gets
// Big5 and ASCII mixed.
std::string sampleText(int style, int distribution) {
    if (style <= 1) {
        if (distribution == 5) return "1234";
        if (distribution == 6) return big5("中文") + "AB";
        return big5("中文字") + "AB~~12";
    }
    if (distribution == 6) return big5("中文") + "AB";
    return big5("中文") + "AB~~" + big5("字");
}

// Styles 2 and 3 use fonts 2 and 3, styles 0 and 1 use 0 and 1, odd distributions taking the odd
// font: style 2, distribution 3 uses font 2; style 0, distribution 4 uses font 0.
int sampleFont(int style, int distribution) {
    if (style >= 2) return distribution % 2 ? 2 : 3;
    return distribution % 2 ? 1 : 0;
}

class PainterDevicePage : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }

    // Four styles by eight distributions make 32 labels; frame (style, distribution) sits at left
    // 5 + 35 x distribution and top 5 + 45 x style, so style 1, distribution 2 is at (75, 50).
    // frames is filled in the same order and grows on every call, so each test calls this once.
    std::string sampleTemplate() {
        std::string labels;
        int count = 0;
        for (int style = 0; style < 4; ++style)
            for (int distribution = 0; distribution < 8; ++distribution) {
                SampleFrame f{style, distribution, 5.0f + 35 * distribution, 5.0f + 45 * style};
                frames.push_back(f);
                labels += labelRecord(style, f.left, f.top, kFrameWidth, kFrameHeight, distribution,
                                      sampleFont(style, distribution), 5, sampleText(style, distribution));
                ++count;
            }
        return "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t" + std::to_string(count) + "\n" + labels +
               "BLOCK_INFO\t0\n";
    }

    // Draws the template's labels on the device at the resolution.
    void drawOn(Device& device, int resolution) {
        // The device and resolution are set before drawing; lines are drawn before labels because
        // both read the same stream in that order.
        Quillo engine("c:\\kmv\\rpt\\sample.rpt", 1);
        engine.device = &device;
        engine.resolution = resolution;
        engine.DrawLines();
        engine.DrawLabels();
    }

    // Converts the frame's millimetres with a bare engine at the resolution; right and bottom are
    // one less because QRect built from two points includes both.
    QRect frameRect(const SampleFrame& f, int resolution) const {
        Quillo mapper;
        mapper.resolution = resolution;
        const int left = mapper.MmToDevice(f.left), top = mapper.MmToDevice(f.top);
        return QRect(QPoint(left, top), QPoint(mapper.MmToDevice(f.left + kFrameWidth) - 1,
                                               mapper.MmToDevice(f.top + kFrameHeight) - 1));
    }

    TempDrive drive;
    PreviewPages pages;
    std::vector<SampleFrame> frames;
};

TEST_F(PainterDevicePage, EveryStyleAndDistributionLandsInItsFrame) {
    test::writeFile(drive.rpt() / "sample.rpt", sampleTemplate());
    pages.DrawMode = 0;

    // The recorded draw supplies each text's point, bytes and font height, against which the image
    // is checked.
    RecordingDevice recorded;
    drawOn(recorded, 114);
    ASSERT_FALSE(recorded.texts.empty());

    QImage image = whiteImage(1280, 820);
    {
        QPainter painter(&image);
        // The last argument chooses raster operations; the picture test calls the false case
        // "composed".
        PainterDevice device(painter, 114, true);
        drawOn(device, 114);
        // Every pen and font the engine made was released by the end of drawing.
        EXPECT_EQ(device.liveObjects(), 0u);
    }
    image.save(QString::fromStdString((outputDir() / "painter_every_layout.png").string()));

    // Every character left ink in its own cell.
    for (const auto& t : recorded.texts) {
        // Each byte is taken as half the font height wide, so a two-byte character is an h x h
        // square; turned text lies left of its point and runs down, so its cell is h wide and the
        // byte width tall.
        const int h = t.font.height, cellWidth = static_cast<int>(t.bytes.size()) * (h / 2);
        const QRect cell = t.turned() ? QRect(t.x - h, t.y, h, cellWidth) : QRect(t.x, t.y, cellWidth, h);
        EXPECT_GT(darkPixels(image, cell), 0) << "character at " << t.x << ',' << t.y;
    }
    // No ink outside the frames.
    QRegion inside;
    for (const SampleFrame& f : frames) inside += frameRect(f, 114);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image, x, y) && !inside.contains(QPoint(x, y))) ++outside;
    // Every ink pixel must lie inside one of the 32 frames.
    EXPECT_EQ(outside, 0);
    // And every frame that the layout writes into holds some (the right-aligned
    // number and the justified row exist in style 0 only, the justified
    // column in style 3 only).
    for (const SampleFrame& f : frames) {
        const bool written = !(f.distribution == 5 && f.style != 0) &&
                             !(f.distribution == 6 && (f.style == 1 || f.style == 2));
        // More than 20 ink pixels counts as written, which keeps stray anti-aliased pixels from
        // counting.
        EXPECT_EQ(darkPixels(image, frameRect(f, 114)) > 20, written) << f.style << '/' << f.distribution;
    }
}

TEST_F(PainterDevicePage, TraceAndPainterReceiveTheSameTextPositions) {
    test::writeFile(drive.rpt() / "sample.rpt", sampleTemplate());
    pages.DrawMode = 1;

    std::ostringstream trace;
    TraceDevice traceDevice(trace);
    drawOn(traceDevice, 114);
    std::vector<QPoint> traced;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        int x = 0, y = 0;
        // Only trace lines beginning "text" followed by two integers give a point; every other
        // line is skipped.
        if (std::sscanf(line.c_str(), "text\t%d\t%d\t", &x, &y) == 2) traced.push_back({x, y});
    }

    QImage image = whiteImage(1280, 820);
    QPainter painter(&image);
    PainterDevice painterDevice(painter, 114, true);
    PositionTap tap(painterDevice);
    drawOn(tap, 114);
    ASSERT_FALSE(traced.empty());
    // The same points in the same order, so both devices receive identical coordinates from the
    // engine.
    EXPECT_EQ(tap.positions, traced);
}

class PainterDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(PainterDeviceTest, MetricsAreTheSquareCellAndGlyphsStayInIt) {
    QImage image = whiteImage(200, 120);
    QPainter painter(&image);
    PainterDevice device(painter, 114, true);
    // For both faces and for a positive or negative height, line height and widest character equal
    // the absolute height: -40 gives 40 and 40.
    for (const char* face : {"細明體", "標楷體"}) {
        for (int height : {24, -40}) {
            const Handle font = device.createFont({face, height, 0, 0, 400});
            const Handle previous = device.selectObject(font);
            const TextMetrics m = device.textMetrics();
            EXPECT_EQ(m.lineHeight, std::abs(height));
            EXPECT_EQ(m.maxWidth, std::abs(height));
            // The previous object is selected back before the font is released, so the released
            // font is no longer selected.
            device.selectObject(previous);
            device.releaseObject(font);
        }
    }
    const std::string chinese = big5("國");
    // Draws one Big5 character at (50, 10) and a W just after its cell at 50 + h.
    for (int h : {12, 24, 40, 94}) {
        image.fill(Qt::white);
        const Handle font = device.createFont({"細明體", h, 0, 0, 400});
        const Handle previous = device.selectObject(font);
        device.textOut(50, 10, chinese.data(), 2);
        device.textOut(50 + h, 10, "W", 1);
        device.selectObject(previous);
        device.releaseObject(font);
        const int all = darkPixels(image, image.rect());
        EXPECT_GT(all, 0) << h;
        // The ink in the character's band from y 10 to 10 + h - 1 equals the ink in the whole
        // column strip, so nothing lands above or below the cell.
        EXPECT_EQ(darkPixels(image, QRect(50, 10, h, h)), darkPixels(image, QRect(50, 0, h, 120))) << h;
        // All ink lies within one full cell plus half a cell for the W: for h = 24 that is 36
        // pixels wide.
        EXPECT_EQ(darkPixels(image, QRect(50, 10, h + h / 2, h)), all) << h;
    }
    EXPECT_EQ(device.liveObjects(), 0u);
}

TEST_F(PainterDeviceTest, TurnedCharacterLiesLeftOfItsPointRunningDown) {
    QImage image = whiteImage(200, 200);
    QPainter painter(&image);
    PainterDevice device(painter, 114, true);
    const Handle font = device.createFont({"細明體", 40, -900, -900, 400});
    device.selectObject(font);
    device.textOut(100, 50, "L", 1);
    const int all = darkPixels(image, image.rect());
    EXPECT_GT(all, 10);
    // A 40-high font turned at (100, 50) stays inside the 40 pixels to its left and the 20 pixels
    // below it, 20 being half the height for one byte.
    EXPECT_EQ(darkPixels(image, QRect(60, 50, 40, 20)), all);
    // An L turned clockwise has its foot on the left, running down.
    EXPECT_GT(darkPixels(image, QRect(60, 50, 20, 20)), darkPixels(image, QRect(80, 50, 20, 20)));
}

TEST_F(PainterDeviceTest, PensFillsAndBlanking) {
    QImage image = whiteImage(120, 120);
    QPainter painter(&image);
    PainterDevice device(painter, 114, true);

    // Solid width 0 draws one unit; dashed leaves gaps; width 4 is four units.
    const Handle solid = device.createPen(0, 0, kBlack);
    Handle previous = device.selectObject(solid);
    device.moveTo(10, 10);
    device.lineTo(100, 10);
    const Handle dashed = device.createPen(1, 1, kBlack);
    device.selectObject(dashed);
    device.moveTo(10, 30);
    device.lineTo(100, 30);
    const Handle wide = device.createPen(0, 4, kRed);
    device.selectObject(wide);
    device.moveTo(10, 50);
    device.lineTo(100, 50);
    device.selectObject(previous);
    for (Handle pen : {solid, dashed, wide}) device.releaseObject(pen);
    EXPECT_EQ(device.liveObjects(), 0u);
    painter.end();

    // The solid line from x 10 to 100 lights exactly one pixel in each of the 70 columns from 20
    // to 89 across the three rows around y 10.
    EXPECT_EQ(darkPixels(image, QRect(20, 9, 70, 3)), 70);
    const int dashedInk = darkPixels(image, QRect(20, 29, 70, 3));
    // Gaps leave fewer than 65 of 70, and more than 20 shows the pen still drew.
    EXPECT_GT(dashedInk, 20);
    EXPECT_LT(dashedInk, 65);
    int wideRows = 0;
    // Counts pure red pixels down column 50 from y 44 to 56; the width-4 pen must give exactly
    // four.
    for (int y = 44; y < 57; ++y) wideRows += image.pixel(50, y) == qRgb(255, 0, 0);
    EXPECT_EQ(wideRows, 4);

    // Blanking: a white dashed rectangle filled white, right and bottom excluded;
    // fillWhite likewise.
    QImage black(60, 60, QImage::Format_RGB32);
    black.fill(Qt::black);
    QPainter p2(&black);
    PainterDevice device2(p2, 114, true);
    const Handle white = device2.createPen(1, 1, kWhite);
    device2.selectObject(white);
    device2.rectangle(10, 10, 30, 30);
    device2.fillWhite(40, 40, 50, 50);
    p2.end();
    // The inside from 10 to 29 turns white, while column 30, row 30 and column 9 stay black: right
    // and bottom edges are excluded and nothing spills outside.
    EXPECT_EQ(darkPixels(black, QRect(10, 10, 20, 20)), 0);
    EXPECT_TRUE(dark(black, 30, 20));
    EXPECT_TRUE(dark(black, 20, 30));
    EXPECT_TRUE(dark(black, 9, 20));
    // fillWhite whitens 40 to 49 and leaves column 50 and row 50 black.
    EXPECT_EQ(darkPixels(black, QRect(40, 40, 10, 10)), 0);
    EXPECT_TRUE(dark(black, 50, 45));
    EXPECT_TRUE(dark(black, 45, 50));
}

// A picture: a white left half and a mid-grey right half, 20 x 10 pixels.
fs::path writePicture(const fs::path& folder, const char* name, const char* format) {
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x) picture.setPixel(x, y, qRgb(128, 128, 128));
    const fs::path path = folder / name;
    // Qt cannot write GIF, so a BMP is written and turned into GIF with ImageMagick's convert,
    // which must return 0.
    if (std::string(format) == "gif") {  // Qt reads GIF but does not write it
        const fs::path bmp = folder / "for-gif.bmp";
        EXPECT_TRUE(picture.save(QString::fromStdString(bmp.string()), "bmp"));
        const std::string command = "convert '" + bmp.string() + "' '" + path.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    } else {
        EXPECT_TRUE(picture.save(QString::fromStdString(path.string()), format));
    }
    return path;
}

// Draws a black vertical line at x 15 and the picture at (5, 5): natural
// size, then stretched to 40 x 20 at (5, 30).
void drawPicturesOver(Device& device, const fs::path& picture) {
    // Two black vertical lines at x 15 and 35, running the page's full height; the pen is released
    // before the pictures are drawn.
    const Handle pen = device.createPen(0, 1, kBlack);
    const Handle previous = device.selectObject(pen);
    device.moveTo(15, 0);
    device.lineTo(15, 60);
    device.moveTo(35, 0);
    device.lineTo(35, 60);
    device.selectObject(previous);
    device.releaseObject(pen);
    EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, 5, 5, 0, 0, true));
    EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, 5, 30, 40, 20, false));
}

// At natural size the picture covers x 5 to 24, white on 5 to 14 and grey on 15 to 24, so x 10
// stays white, x 20 turns grey, the line at 15 stays black under the grey, and x 26 is untouched.
// Stretched to 40 wide at x 5, grey runs from 25 to 44: x 30 is grey, the line at 35 stays black
// and x 46 stays white.
void expectAndedPictures(const QImage& image) {
    // Natural size: the white half leaves the line, the grey half greys the page.
    EXPECT_TRUE(dark(image, 15, 8));
    EXPECT_EQ(qGray(image.pixel(10, 8)), 255);
    EXPECT_NEAR(qGray(image.pixel(20, 8)), 128, 2);
    EXPECT_EQ(qGray(image.pixel(26, 8)), 255);
    // Stretched: grey from x 25 to 44, the line at 35 stays black under it.
    EXPECT_TRUE(dark(image, 15, 40));
    EXPECT_NEAR(qGray(image.pixel(30, 40)), 128, 2);
    EXPECT_TRUE(dark(image, 35, 40));
    EXPECT_EQ(qGray(image.pixel(46, 40)), 255);
}

TEST_F(PainterDeviceTest, PicturesAreAndedWithThePage) {
    TempDrive drive;
    // Each format is drawn once with raster operations and once without, and both must give the
    // same page.
    for (const char* format : {"bmp", "png", "jpg", "gif"}) {
        const std::string name = std::string("picture.") + format;
        const fs::path picture = writePicture(drive.tmp(), name.c_str(), format);
        for (bool raster : {true, false}) {
            QImage image = whiteImage(60, 60);
            {
                QPainter painter(&image);
                PainterDevice device(painter, 114, raster);
                drawPicturesOver(device, picture);
            }
            SCOPED_TRACE(std::string(format) + (raster ? " raster" : " composed"));
            // JPEG is lossy, so only the black line under the grey is checked.
            if (std::string(format) == "jpg") {
                EXPECT_TRUE(dark(image, 35, 40));  // lossy: only the line under the grey
                continue;
            }
            expectAndedPictures(image);
        }
    }
    QImage image = whiteImage(10, 10);
    QPainter painter(&image);
    PainterDevice device(painter, 114, true);
    // A missing file and a GIF that does not decode both make drawPicture return false.
    EXPECT_FALSE(device.drawPicture((drive.tmp() / "missing.bmp").string(), PictureKind::Bmp, 0, 0, 0, 0, true));
    test::writeFile(drive.tmp() / "broken.gif", "GIF89a garbage");
    EXPECT_FALSE(device.drawPicture((drive.tmp() / "broken.gif").string(), PictureKind::Gif, 0, 0, 0, 0, true));
}

TEST_F(PainterDeviceTest, PictureOnAPdfPageKeepsWhatLiesBeneath) {
    TempDrive drive;
    const fs::path picture = writePicture(drive.tmp(), "picture.bmp", "bmp");
    const fs::path pdf = drive.root() / "page.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        writer.setResolution(72);
        // A 60-point page at 72 units per inch, rendered below at 72 dots per inch, gives one
        // pixel per unit, so the same pixel checks apply.
        writer.setPageSize(QPageSize(QSizeF(60, 60), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        PainterDevice device(painter, 72, false);
        drawPicturesOver(device, picture);
    }
    const fs::path png = drive.root() / "page";
    const std::string command = "pdftoppm -r 72 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'";
    // pdftoppm must be on the path; the output name gets ".png" added.
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage image(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(image.isNull());
    expectAndedPictures(image.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PainterDeviceTest, ExtremeValuesDrawNothingHarmful) {
    TempDrive drive;
    const fs::path picture = writePicture(drive.tmp(), "picture.bmp", "bmp");
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    for (bool raster : {true, false}) {
        QImage image = whiteImage(50, 50);
        {
            QPainter painter(&image);
            PainterDevice device(painter, 114, raster);
            const Handle pen = device.createPen(9, big, kBlack);
            device.selectObject(pen);
            device.moveTo(small, small);
            device.lineTo(big, big);
            device.rectangle(small, small, big, big);
            device.fillWhite(small, small, big, big);
            // Heights of zero, negative, tiny and huge, each drawn at extreme and negative points,
            // with a whole and a lone lead byte.
            for (int height : {0, -1, 1, 3, big, small, 30000}) {
                const Handle font = device.createFont({"細明體", height, -900, -900, 400});
                const Handle previous = device.selectObject(font);
                device.textOut(big, small, "A", 1);
                device.textOut(-10, -10, "\xA4\xA4", 2);
                device.textOut(0, 0, "\xA4", 1);
                device.selectObject(previous);
                device.releaseObject(font);
            }
            EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, big, big, big, big, false));
            EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, small, small, big, big, false));
            EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, 10, 10, -5, 5, false));
            EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, big - 5, 0, 0, 0, true));
            // None of the four pictures before this reaches pixel (45, 45).
            EXPECT_EQ(qGray(image.pixel(45, 45)), 255) << raster;  // none of them reaches the page
            // Its grey half stretched over the whole page.
            EXPECT_TRUE(device.drawPicture(picture.string(), PictureKind::Bmp, -2000000000, -1000, 2000000100,
                                           2000, false));
        }
        // The last picture spans x from -2000000000 to 100, so its grey half starts near
        // -999999950 and covers all 50 columns, and y from -1000 to 1000 covers every row.
        EXPECT_NEAR(qGray(image.pixel(45, 45)), 128, 2) << raster;
    }
}

// zbarimg's reading of an image, or "" when it finds no bar code.
std::string decodeBarcode(const QImage& image, const fs::path& file) {
    // Saves the image, runs zbarimg quietly with raw output and reads all it prints; trailing CR
    // and LF are stripped, and a failed popen gives "".
    image.save(QString::fromStdString(file.string()));
    const std::string command = "zbarimg --raw -q '" + file.string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

// The text in face 4 with cells of cellMm millimetres, as a label.
QImage barcodeImage(TempDrive& drive, const std::string& text, int resolution, float cellMm) {
    // Half a cell per character plus two cells of room: "*AB-12*" with 8 mm cells is (7 + 4) x 8 /
    // 2 = 44 mm.
    const float width = (text.size() + 4) * cellMm / 2;
    test::writeFile(drive.rpt() / "bars.rpt",
                    "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t1\n" +
                        labelRecord(0, 5, 5, width, cellMm + 4, 3, 4, cellMm, text) + "BLOCK_INFO\t0\n");
    Quillo engine("c:\\kmv\\rpt\\bars.rpt", 1);
    Quillo mapper;
    mapper.resolution = resolution;
    // The label starts at 5 mm and is cellMm + 4 high, so the extra 10 mm wide and 14 mm high
    // leave 5 mm of white right of and below it.
    QImage image = whiteImage(mapper.MmToDevice(width + 10), mapper.MmToDevice(cellMm + 14));
    QPainter painter(&image);
    PainterDevice device(painter, resolution, true);
    engine.device = &device;
    engine.resolution = resolution;
    engine.DrawLines();
    engine.DrawLabels();
    return image;
}

TEST_F(PainterDeviceTest, Code39BarsDecode) {
    TempDrive drive;
    PreviewPages pages;
    pages.DrawMode = 0;
    struct Case {
        const char* text;
        int resolution;
        float cellMm;
        const char* expected;
    } cases[] = {
        {"*AB-12*", 600, 8, "AB-12"},
        {"*AB-12*", 114, 8, "AB-12"},
        {"*ab-12*", 114, 10, "AB-12"},
        {"*0123456789*", 600, 6, "0123456789"},
        {"*ABCDEFGHIJKLM*", 600, 6, "ABCDEFGHIJKLM"},
        {"*NOPQRSTUVWXYZ*", 600, 6, "NOPQRSTUVWXYZ"},
        {"*-.$/+%*", 600, 6, "-.$/+%"},
    };
    for (const Case& c : cases) {
        const QImage image = barcodeImage(drive, c.text, c.resolution, c.cellMm);
        // Cases sharing a resolution write the same file, so only the last of them stays for
        // inspection.
        const fs::path file = outputDir() / ("code39-" + std::to_string(c.resolution) + ".png");
        // The asterisks mark start and stop and are not in the reading; lower-case input comes
        // back in upper case.
        EXPECT_EQ(decodeBarcode(image, file), c.expected) << c.text << " at " << c.resolution;
    }
}

}  // namespace
}  // namespace quillo
