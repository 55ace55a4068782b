// Template drawing: millimetres to device units, the template's lines and
// its captions.

#include <cmath>

#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

namespace {

int currentDrawMode() { return PreviewForm ? PreviewForm->DrawMode : 0; }

}  // namespace

// resolution x mm x (1 / 25.4): the product is formed in extended precision
// and kept in single precision, so that a whole inch maps to exactly the
// resolution, then truncated toward zero. Values beyond the int range are
// held at its ends (NaN maps to 0).
int Quillo::MmToDevice(float mm) const {
    const long double product = static_cast<long double>(resolution) * mm * (1.0L / 25.4L);
    const float kept = static_cast<float>(product);
    if (std::isnan(kept)) return 0;
    if (kept >= 2147483648.0f) return 2147483647;
    if (kept <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(kept);  // truncates toward zero
}

void Quillo::DrawLines() {
    const int drawMode = currentDrawMode();
    for (int i = 0; i < lineCount; ++i) {
        LineInfo line;
        if (!file.readLine(line)) return;  // the rest of the template is unreadable
        const float dx = static_cast<float>(header.xoffset), dy = static_cast<float>(header.yoffset);
        float x1 = line.x1 + dx, y1 = line.y1 + dy, x2 = line.x2 + dx, y2 = line.y2 + dy;
        if (drawMode == 1) {
            const float dx2 = static_cast<float>(header.xoffset2), dy2 = static_cast<float>(header.yoffset2);
            x1 = x1 + dx2;
            y1 = y1 + dy2;
            x2 = x2 + dx2;
            y2 = y2 + dy2;
        }
        DrawLine(MmToDevice(x1), MmToDevice(y1), MmToDevice(x2), MmToDevice(y2), line.style, line.width);
    }
}

void Quillo::DrawLine(int x1, int y1, int x2, int y2, int style, int width) {
    if (!device) return;
    // Widths 0 to 2 are device units; the thick pen follows the resolution.
    const int penWidth = width >= 3 ? resolution / 55 : width;
    const int drawMode = currentDrawMode();
    if (drawMode != 0 && drawMode != 1) {
        device->moveTo(x1, y1);
        device->lineTo(x2, y2);
        return;
    }
    const Handle pen = device->createPen(style, penWidth, drawMode == 1 ? kRed : kBlack);
    const Handle previous = device->selectObject(pen);
    device->moveTo(x1, y1);
    device->lineTo(x2, y2);
    device->selectObject(previous);
    device->releaseObject(pen);
}

void Quillo::DrawLabels() {
    const int drawMode = currentDrawMode();
    int count = 0;
    file.readSectionHeader(count);
    for (int i = 0; i < count; ++i) {
        FrameInfo label;
        if (!file.readFrame(label, kCaptionLimit)) return;  // the rest is unreadable
        float X = label.left + static_cast<float>(header.xoffset);
        float Y = label.top + static_cast<float>(header.yoffset);
        if (drawMode == 1) {
            X = X + static_cast<float>(header.xoffset2);
            Y = Y + static_cast<float>(header.yoffset2);
        }
        if (!device) continue;
        const int left = MmToDevice(X + label.xmargin);
        const int top = MmToDevice(Y + label.ymargin);
        const int right = MmToDevice(X + label.width - label.xmargin);
        const int bottom = MmToDevice(Y + label.height - label.ymargin);
        if (drawMode == 1) device->setTextColour(kRed);
        else if (drawMode == 0) device->setTextColour(kBlack);
        DrawFrameText(left, top, right, bottom, label.style, label.distributed, label.font,
                      MmToDevice(label.ychar), label.label, MmToDevice(label.colgap),
                      MmToDevice(label.rowgap));
    }
}

}  // namespace quillo
