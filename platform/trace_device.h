#pragma once
// The drawing trace: a device that writes one line of text for every
// drawing operation that reaches it, in the order the engine issues them
// (sheet, line, blank, text, picture, notice records; tab-separated UTF-8).
// Its metrics are those of the real devices: for a font of requested
// height h, lineHeight = maxWidth = |h|.

#include <ostream>
#include <string>

#include "device.h"
#include "device_objects.h"
#include "printer_port.h"

namespace quillo {

class TraceDevice : public Device {
public:
    explicit TraceDevice(std::ostream& out);

    Handle createPen(int style, int width, Colour colour) override;
    Handle createFont(const FontSpec& spec) override;
    Handle selectObject(Handle object) override;
    void releaseObject(Handle object) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void fillWhite(int left, int top, int right, int bottom) override;

    void setBackgroundTransparent() override {}
    TextMetrics textMetrics() override;
    void textOut(int x, int y, const char* bytes, int count) override;
    void setTextColour(Colour colour) override { textColour_ = colour; }

    // Written only when the picture loads; a picture copied at its own size
    // is written with its pixel size.
    bool drawPicture(const std::string& hostPath, PictureKind kind, int x, int y, int width,
                     int height, bool natural) override;

    void notice(const std::string& big5Text) override;
    void sheetBegins(const SheetInfo& sheet) override;

    std::size_t liveObjects() const { return objects_.liveObjects(); }

private:
    std::ostream& out_;
    DeviceObjects objects_;
    int x_ = 0, y_ = 0;
    Colour textColour_ = kBlack;
    int sheets_ = 0;
};

// Every sheet of a print run is the one trace device at the given
// resolution (quillorun --trace).
class TracePrinterPort : public PrinterPort {
public:
    TracePrinterPort(std::ostream& out, int resolution);

    Device* beginDocument(const std::string& documentName, int paperCode) override;
    Device* nextPage(int paperCode) override;
    void endDocument() override;
    int resolution() const override { return resolution_; }
    bool ok() const override { return static_cast<bool>(out_); }

private:
    std::ostream& out_;
    int resolution_;
    TraceDevice device_;
};

}  // namespace quillo
