#pragma once
// The engine's device over a QPainter: the screen image (a QImage) or a
// printer or PDF page. Device units are the painter's coordinates.
//
// Metrics are the square cell of the Big5 faces: for a font of requested
// height h, lineHeight = maxWidth = |h|. The real font is the largest pixel
// size whose ascent and descent fit in the cell; each character is drawn
// centred in its cell width (one byte: half a cell, two bytes: a full cell).
//
// Pictures darken the page and never erase what lies beneath them (the AND
// of page and picture). On a raster image that is a raster operation; paint
// engines of printers and PDF writers ignore raster operations, so there the
// device keeps a record of what it drew on the page and composes each
// picture with it on a raster image first.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "device.h"
#include "device_objects.h"

class QPainter;

namespace quillo {

class PainterDevice : public Device {
public:
    // raster: the painter paints on a QImage. The painter must outlive the
    // device; the device sets the painter's pen, brush and font for each
    // operation it draws.
    PainterDevice(QPainter& painter, int resolution, bool raster);
    ~PainterDevice() override;
    PainterDevice(const PainterDevice&) = delete;
    PainterDevice& operator=(const PainterDevice&) = delete;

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

    // A new page: forgets the record of the previous page (non-raster).
    void sheetBegins(const SheetInfo& sheet) override;

    int resolution() const { return resolution_; }
    // Pens and fonts created and not yet released (stock objects not counted).
    std::size_t liveObjects() const { return objects_.liveObjects(); }

private:
    using Operation = std::function<void(QPainter&)>;
    struct RealFont {
        QFont font;
        double ascent = 0;
        bool usable = false;
        // Advance of each character drawn so far (measuring shapes the text).
        std::unordered_map<char32_t, double> advances;
    };

    void perform(Operation operation);
    RealFont& realFont(const std::string& face, int cellHeight);
    void composeOnPage(const QRectF& target, const QImage& picture);

    QPainter& painter_;
    int resolution_;
    bool raster_;
    DeviceObjects objects_;
    QPoint current_;
    Colour textColour_ = kBlack;
    bool transparent_ = false;
    std::vector<Operation> page_;  // what was drawn on this page (non-raster only)
};

}  // namespace quillo
