#pragma once
// A device that draws nothing and records every operation, for checking the
// engine's arithmetic to the device unit. Its metrics are those of the real
// devices (lineHeight = maxWidth = |requested height|) unless a test fixes
// them.

#include <optional>
#include <string>
#include <vector>

#include "device.h"
#include "device_objects.h"

namespace quillo::test {

struct RecordedText {
    int x = 0, y = 0;
    std::string bytes;  // the character's Big5 bytes
    FontSpec font;      // the font selected when it was drawn
    Colour colour;
    bool turned() const { return font.escapement != 0; }
};

struct RecordedLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PenSpec pen;
};

struct RecordedRectangle {
    int left = 0, top = 0, right = 0, bottom = 0;
    PenSpec pen;  // for fills: the pen selected at the time (unused)
};

struct RecordedPicture {
    std::string hostPath;
    PictureKind kind = PictureKind::Bmp;
    int x = 0, y = 0, width = 0, height = 0;
    bool natural = false;
};

class RecordingDevice : public Device {
public:
    Handle createPen(int style, int width, Colour colour) override;
    Handle createFont(const FontSpec& spec) override;
    Handle selectObject(Handle object) override;
    void releaseObject(Handle object) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void fillWhite(int left, int top, int right, int bottom) override;
    void setBackgroundTransparent() override;
    TextMetrics textMetrics() override;
    void textOut(int x, int y, const char* bytes, int count) override;
    void setTextColour(Colour colour) override;
    bool drawPicture(const std::string& hostPath, PictureKind kind, int x, int y, int width,
                     int height, bool natural) override;
    void notice(const std::string& big5Text) override;
    void sheetBegins(const SheetInfo& sheet) override;

    // Metrics reported for every font instead of the requested height.
    std::optional<TextMetrics> fixedMetrics;
    // What drawPicture answers.
    bool picturesLoad = true;

    std::vector<RecordedText> texts;
    std::vector<RecordedLine> lines;
    std::vector<RecordedRectangle> rectangles;
    std::vector<RecordedRectangle> fills;
    std::vector<RecordedPicture> pictures;
    std::vector<std::string> notices;
    std::vector<SheetInfo> sheets;
    // Every operation by name, in order ("createFont", "selectObject", ...).
    std::vector<std::string> calls;

    const DeviceObjects& objects() const { return objects_; }
    Colour textColour() const { return textColour_; }
    bool backgroundTransparent() const { return transparent_; }
    // Releases of objects that were selected, stock or unknown.
    int refusedReleases() const { return refusedReleases_; }

    // The recorded characters as one string of their bytes.
    std::string drawnText() const;

private:
    DeviceObjects objects_;
    int x_ = 0, y_ = 0;
    Colour textColour_ = kBlack;
    bool transparent_ = false;
    int refusedReleases_ = 0;
};

}  // namespace quillo::test
