#include "painter_device.h"

#include <tuple>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

#include "big5_codec.h"
#include "code39.h"
#include "fonts.h"

namespace quillo {

namespace {

QColor toQColor(Colour c) { return QColor(c.r, c.g, c.b); }

QPen toQPen(const PenSpec& pen) {
    Qt::PenStyle style = Qt::SolidLine;
    switch (pen.style) {
        case 1: style = Qt::DashLine; break;
        case 2: style = Qt::DotLine; break;
        case 3: style = Qt::DashDotLine; break;
        case 4: style = Qt::DashDotDotLine; break;
        case 5: style = Qt::NoPen; break;  // the null pen of GDI
        default: break;                    // 0 and unknown styles draw solid
    }
    // Width 0 is Qt's cosmetic one-unit pen.
    QPen result(toQColor(pen.colour), std::max(0, pen.width), style);
    // Solid lines meet at table corners without notches; dashes keep their pattern.
    result.setCapStyle(style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// Rectangles are held within a range far beyond any page so that their
// widths and heights stay inside int.
int heldOnCanvas(int v) { return std::clamp(v, -(1 << 24), 1 << 24); }

void applyBackground(QPainter& p, bool transparent) {
    p.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    p.setBackground(Qt::white);
}

// Transparent pixels of a picture count as white: they leave the page as it is.
QImage flattenOnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB32);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

void drawAnd(QPainter& p, const QRectF& target, const QImage& picture) {
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(target, picture);
    p.restore();
}

}  // namespace

PainterDevice::PainterDevice(QPainter& painter, int resolution, bool raster)
    : painter_(painter), resolution_(resolution), raster_(raster) {}

PainterDevice::~PainterDevice() = default;

Handle PainterDevice::createPen(int style, int width, Colour colour) {
    return objects_.addPen({style, width, colour});
}

Handle PainterDevice::createFont(const FontSpec& spec) { return objects_.addFont(spec); }

Handle PainterDevice::selectObject(Handle object) { return objects_.select(object); }

void PainterDevice::releaseObject(Handle object) { objects_.release(object); }

void PainterDevice::perform(Operation operation) {
    operation(painter_);
    if (!raster_) page_.push_back(std::move(operation));
}

void PainterDevice::moveTo(int x, int y) { current_ = QPoint(x, y); }

void PainterDevice::lineTo(int x, int y) {
    const QPoint from = current_, to(x, y);
    current_ = to;
    if (from == to) return;
    const QPen pen = toQPen(objects_.pen());
    const bool transparent = transparent_;
    perform([=](QPainter& p) {
        p.setPen(pen);
        applyBackground(p, transparent);
        p.drawLine(from, to);
    });
}

void PainterDevice::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    left = heldOnCanvas(left), top = heldOnCanvas(top), right = heldOnCanvas(right), bottom = heldOnCanvas(bottom);
    const QPen pen = toQPen(objects_.pen());
    const bool transparent = transparent_;
    perform([=](QPainter& p) {
        // The rectangle covers left..right-1 and top..bottom-1, outline included.
        p.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        applyBackground(p, transparent);
        p.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    });
}

void PainterDevice::fillWhite(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    left = heldOnCanvas(left), top = heldOnCanvas(top), right = heldOnCanvas(right), bottom = heldOnCanvas(bottom);
    perform([=](QPainter& p) { p.fillRect(QRect(left, top, right - left, bottom - top), Qt::white); });
}

void PainterDevice::setBackgroundTransparent() { transparent_ = true; }

TextMetrics PainterDevice::textMetrics() {
    const int h = cellHeightOf(objects_.font().height);
    return {h, h};
}

void PainterDevice::setTextColour(Colour colour) { textColour_ = colour; }

PainterDevice::RealFont& PainterDevice::realFont(const std::string& face, int cellHeight) {
    // Sized once per face, cell and device resolution for the whole program:
    // every page makes a new device, and sizing a font costs far more than
    // drawing with it.
    static std::map<std::tuple<std::string, int, int>, RealFont> sized;
    QPaintDevice* paintDevice = painter_.device();
    const auto key = std::make_tuple(face, cellHeight, paintDevice ? paintDevice->logicalDpiY() : 0);
    auto found = sized.find(key);
    if (found != sized.end()) return found->second;

    RealFont real;
    // Larger cells than any page holds are not drawn (and never sized).
    constexpr int kLargestCell = 20000;
    if (cellHeight > 0 && cellHeight <= kLargestCell) {
        QFont font(familyForFace(face));
        QPaintDevice* device = painter_.device();
        auto height = [&](int pixels) {
            font.setPixelSize(pixels);
            QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
            return metrics.ascent() + metrics.descent();
        };
        // Start from the proportional guess, then settle on the largest size that fits.
        int pixels = cellHeight;
        const int full = height(pixels);
        if (full > cellHeight)
            pixels = std::max(1, static_cast<int>(static_cast<long long>(cellHeight) * cellHeight / full));
        while (pixels > 1 && height(pixels) > cellHeight) --pixels;
        while (pixels < cellHeight && height(pixels + 1) <= cellHeight) ++pixels;
        real.usable = height(pixels) <= cellHeight;  // leaves the font at that size
        real.font = font;
        real.ascent = (device ? QFontMetricsF(font, device) : QFontMetricsF(font)).ascent();
    }
    return sized.emplace(key, real).first->second;
}

void PainterDevice::textOut(int x, int y, const char* bytes, int count) {
    if (!bytes || count < 1 || count > 2) return;
    const FontSpec& spec = objects_.font();
    const int h = cellHeightOf(spec.height);
    if (h == 0) return;
    const int cellWidth = count * (h / 2);
    // Escapement in tenths of a degree, counter-clockwise; Qt turns clockwise.
    const double angle = -spec.escapement / 10.0;
    const QColor colour = toQColor(textColour_);

    if (isBarcodeFace(spec.face)) {
        if (count != 1) return;
        const std::vector<Code39Bar> bars = code39Bars(bytes[0], cellWidth);
        if (bars.empty()) return;
        perform([=](QPainter& p) {
            p.save();
            p.translate(x, y);
            p.rotate(angle);
            for (const Code39Bar& bar : bars) p.fillRect(QRectF(bar.x, 0, bar.width, h), colour);
            p.restore();
        });
        return;
    }

    const char32_t character = big5CharToUcs4(bytes, count);
    if (character == U'\uFFFD' || character < 0x20 || character == 0x7F) return;
    RealFont& real = realFont(spec.face, h);
    if (!real.usable) return;
    const QString text = QString::fromUcs4(&character, 1);
    auto known = real.advances.find(character);
    if (known == real.advances.end()) {
        QPaintDevice* device = painter_.device();
        const double measured =
            (device ? QFontMetricsF(real.font, device) : QFontMetricsF(real.font)).horizontalAdvance(text);
        known = real.advances.emplace(character, measured).first;
    }
    const double dx = (cellWidth - known->second) / 2;
    const QFont& font = real.font;
    const double ascent = real.ascent;
    const bool transparent = transparent_;
    if (angle == 0) {
        // Upright: no turning of the painter needed.
        perform([=](QPainter& p) {
            p.setFont(font);
            p.setPen(colour);
            applyBackground(p, transparent);
            p.drawText(QPointF(x + dx, y + ascent), text);
        });
        return;
    }
    perform([=](QPainter& p) {
        p.save();
        p.translate(x, y);
        p.rotate(angle);
        p.setFont(font);
        p.setPen(colour);
        applyBackground(p, transparent);
        p.drawText(QPointF(dx, ascent), text);
        p.restore();
    });
}

bool PainterDevice::drawPicture(const std::string& hostPath, PictureKind, int x, int y, int width,
                                int height, bool natural) {
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(hostPath)));
    const QImage loaded = reader.read();
    if (loaded.isNull()) return false;
    const QImage picture = flattenOnWhite(loaded);
    // In floating point: a rectangle near the ends of the int range must not overflow.
    const QRectF target = natural ? QRectF(x, y, picture.width(), picture.height())
                                  : QRectF(x, y, width, height);
    if (target.width() <= 0 || target.height() <= 0) return true;  // loaded, nothing visible

    if (raster_) {
        drawAnd(painter_, target, picture);
        return true;
    }
    composeOnPage(target, picture);
    page_.push_back([=](QPainter& p) { drawAnd(p, target, picture); });
    return true;
}

// The page area under the picture is drawn again from the page record on a
// raster image, ANDed with the picture there, and put on the page with its
// white pixels transparent. Worked in bands to bound the memory a large
// picture at printer resolution needs.
void PainterDevice::composeOnPage(const QRectF& target, const QImage& picture) {
    QPaintDevice* device = painter_.device();
    if (!device) return;
    const QRect visible =
        target.intersected(QRectF(0, 0, device->width(), device->height())).toAlignedRect().intersected(
            QRect(0, 0, device->width(), device->height()));
    if (visible.isEmpty()) return;

    constexpr long long kBandPixels = 8LL * 1024 * 1024;
    const int band = static_cast<int>(std::max<long long>(1, kBandPixels / visible.width()));
    for (int top = visible.top(); top <= visible.bottom(); top += band) {
        const QRect part(visible.left(), top, visible.width(), std::min(band, visible.bottom() - top + 1));
        QImage area(part.size(), QImage::Format_RGB32);
        area.fill(Qt::white);
        {
            QPainter composer(&area);
            composer.translate(-part.topLeft());
            for (const Operation& operation : page_) operation(composer);
            drawAnd(composer, target, picture);
        }
        QImage result = area.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < result.height(); ++row) {
            auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(row));
            for (int column = 0; column < result.width(); ++column)
                if ((pixels[column] & 0x00FFFFFF) == 0x00FFFFFF) pixels[column] = 0;
        }
        painter_.drawImage(part.topLeft(), result);
    }
}

void PainterDevice::sheetBegins(const SheetInfo&) {
    page_.clear();
    current_ = QPoint();
}

}  // namespace quillo
