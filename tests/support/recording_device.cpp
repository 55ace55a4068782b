/*
 * Stands in for a real device: each override first appends its own name to calls, then stores what
 * it was asked in the matching vector. DeviceObjects keeps the created and selected pens and
 * fonts, so each recorded line, rectangle, fill and text carries the pen or font selected at the
 * moment of drawing. A current position, set by moveTo and advanced by lineTo, supplies each
 * segment's start. Nothing is drawn, so tests read these vectors and counters afterwards.
 */
#include "recording_device.h"

#include <cstdlib>

namespace quillo::test {

Handle RecordingDevice::createPen(int style, int width, Colour colour) {
    calls.push_back("createPen");
    return objects_.addPen({style, width, colour});
}

Handle RecordingDevice::createFont(const FontSpec& spec) {
    calls.push_back("createFont");
    return objects_.addFont(spec);
}

Handle RecordingDevice::selectObject(Handle object) {
    calls.push_back("selectObject");
    return objects_.select(object);
}

void RecordingDevice::releaseObject(Handle object) {
    calls.push_back("releaseObject");
    // A release that DeviceObjects turns down is counted, not treated as an error, so a test can
    // check refusedReleases() afterwards.
    if (!objects_.release(object)) ++refusedReleases_;
}

void RecordingDevice::moveTo(int x, int y) {
    calls.push_back("moveTo");
    x_ = x;
    y_ = y;
}

void RecordingDevice::lineTo(int x, int y) {
    calls.push_back("lineTo");
    // The segment starts at the last position, which is (0,0) before any moveTo. For example,
    // moveTo(1,2), lineTo(5,2), lineTo(5,9) records (1,2)-(5,2) and then (5,2)-(5,9).
    lines.push_back({x_, y_, x, y, objects_.pen()});
    x_ = x;
    y_ = y;
}

void RecordingDevice::rectangle(int left, int top, int right, int bottom) {
    calls.push_back("rectangle");
    rectangles.push_back({left, top, right, bottom, objects_.pen()});
}

void RecordingDevice::fillWhite(int left, int top, int right, int bottom) {
    calls.push_back("fillWhite");
    fills.push_back({left, top, right, bottom, objects_.pen()});
}

void RecordingDevice::setBackgroundTransparent() {
    calls.push_back("setBackgroundTransparent");
    transparent_ = true;
}

TextMetrics RecordingDevice::textMetrics() {
    calls.push_back("textMetrics");
    // A fixed value set by the test wins; otherwise both fields come from the height of the font
    // selected now.
    if (fixedMetrics) return *fixedMetrics;
    const int h = cellHeightOf(objects_.font().height);
    return {h, h};
}

void RecordingDevice::textOut(int x, int y, const char* bytes, int count) {
    calls.push_back("textOut");
    // Exactly count bytes are copied, so embedded zero bytes are kept; the font and colour stored
    // are the ones in effect at this call.
    texts.push_back({x, y, std::string(bytes, static_cast<std::size_t>(count)), objects_.font(), textColour_});
}

void RecordingDevice::setTextColour(Colour colour) {
    calls.push_back("setTextColour");
    textColour_ = colour;
}

bool RecordingDevice::drawPicture(const std::string& hostPath, PictureKind kind, int x, int y,
                                  int width, int height, bool natural) {
    calls.push_back("drawPicture");
    pictures.push_back({hostPath, kind, x, y, width, height, natural});
    // The picture is recorded whether or not it "loads"; picturesLoad lets a test make the engine
    // see a failed load.
    return picturesLoad;
}

void RecordingDevice::notice(const std::string& big5Text) {
    calls.push_back("notice");
    notices.push_back(big5Text);
}

void RecordingDevice::sheetBegins(const SheetInfo& sheet) {
    calls.push_back("sheetBegins");
    sheets.push_back(sheet);
}

std::string RecordingDevice::drawnText() const {
    std::string all;
    // Joined in drawing order, with no separators.
    for (const RecordedText& text : texts) all += text.bytes;
    return all;
}

}  // namespace quillo::test
