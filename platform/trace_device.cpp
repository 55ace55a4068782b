/*
 * Writes each drawing call as one tab-separated line on a stream instead of drawing it, giving a
 * text record of sheet, line, blank, text, picture and notice lines. TraceDevice keeps only the
 * current position, the text colour and the selected objects. Text fields are escaped so that each
 * record stays on one line. TracePrinterPort hands out the same TraceDevice for the document and
 * for each page while the stream is good.
 */
#include "trace_device.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

#include "big5_codec.h"

namespace quillo {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Six upper-case hex digits, red first, with each channel masked to one byte: Colour {255, 0, 128}
// gives FF0080.
std::string hexColour(Colour c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r & 0xFF, c.g & 0xFF, c.b & 0xFF);
    return buffer;
}

// Two hex digits per byte: the bytes 0x41 0x42 give "4142".
std::string hexBytes(const char* bytes, int count) {
    std::string hex;
    char buffer[3];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(bytes[i]));
        hex += buffer;
    }
    return hex;
}

// UTF-8 of a code point in one to four bytes by range: U+4E2D gives E4 B8 AD.
std::string utf8Of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A drawn character as the trace writes it: control characters (tab, line
// ends) would break the record's fields and lines, so they are written as
// U+FFFD like bytes that are not Big5; the hex field keeps the bytes.
std::string characterField(const char* bytes, int count) {
    const char32_t c = big5CharToUcs4(bytes, count);
    if (c == U'\uFFFD' || c < 0x20 || c == 0x7F) return kReplacement;
    return utf8Of(c);
}

// Free text in one field: line breaks written as the two characters \n
// (and \r), tabs as U+FFFD.
std::string escapeField(const std::string& utf8) {
    // Only \n, \r and tab change; every other byte, including multi-byte UTF-8, passes through.
    std::string out;
    for (char c : utf8) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += kReplacement;
        else out += c;
    }
    return out;
}

std::string textField(const std::string& big5) { return escapeField(big5ToUtf8(big5)); }

}  // namespace

TraceDevice::TraceDevice(std::ostream& out) : out_(out) {}

Handle TraceDevice::createPen(int style, int width, Colour colour) {
    return objects_.addPen({style, width, colour});
}

Handle TraceDevice::createFont(const FontSpec& spec) { return objects_.addFont(spec); }

Handle TraceDevice::selectObject(Handle object) { return objects_.select(object); }

void TraceDevice::releaseObject(Handle object) { objects_.release(object); }

void TraceDevice::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void TraceDevice::lineTo(int x, int y) {
    const PenSpec& pen = objects_.pen();
    // Fields are start point, end point, pen style, pen width and pen colour. The end becomes the
    // next start, so a chain of lineTo calls records a polyline.
    out_ << "line\t" << x_ << '\t' << y_ << '\t' << x << '\t' << y << '\t' << pen.style << '\t'
         << pen.width << '\t' << hexColour(pen.colour) << '\n';
    x_ = x;
    y_ = y;
}

void TraceDevice::rectangle(int left, int top, int right, int bottom) {
    // Only the corners are recorded as a blank, without the pen.
    out_ << "blank\t" << left << '\t' << top << '\t' << right << '\t' << bottom << '\n';
}

// Writes nothing: white fills leave no line in the trace.
void TraceDevice::fillWhite(int, int, int, int) {}

TextMetrics TraceDevice::textMetrics() {
    const int h = cellHeightOf(objects_.font().height);
    return {h, h};
}

void TraceDevice::textOut(int x, int y, const char* bytes, int count) {
    if (!bytes || count < 1) return;
    const FontSpec& font = objects_.font();
    // Fields are position, face, requested height, 1 when any escapement turns the text, text
    // colour, character and the raw bytes in hex.
    out_ << "text\t" << x << '\t' << y << '\t' << escapeField(font.face) << '\t'
         << font.height << '\t' << (font.escapement != 0 ? 1 : 0) << '\t' << hexColour(textColour_)
         << '\t' << characterField(bytes, count) << '\t' << hexBytes(bytes, count) << '\n';
}

bool TraceDevice::drawPicture(const std::string& hostPath, PictureKind, int x, int y, int width,
                              int height, bool natural) {
    QImageReader reader(QFile::decodeName(QByteArray::fromStdString(hostPath)));
    const QImage image = reader.read();
    if (image.isNull()) return false;
    // Natural size records the picture's own pixel size; a picture that cannot be read writes no
    // line and returns false.
    if (natural) {
        width = image.width();
        height = image.height();
    }
    out_ << "picture\t" << x << '\t' << y << '\t' << width << '\t' << height << '\t' << escapeField(hostPath) << '\n';
    return true;
}

void TraceDevice::notice(const std::string& big5Text) { out_ << "notice\t" << textField(big5Text) << '\n'; }

void TraceDevice::sheetBegins(const SheetInfo& sheet) {
    // The first field counts sheets from 1 over the life of this device, separate from the page
    // number that follows it.
    out_ << "sheet\t" << ++sheets_ << '\t' << sheet.pageNumber << '\t' << sheet.paperCode << '\t'
         << sheet.resolution << '\t' << sheet.drawMode << '\t' << textField(sheet.templatePath) << '\n';
}

TracePrinterPort::TracePrinterPort(std::ostream& out, int resolution)
    : out_(out), resolution_(resolution), device_(out) {}

// A stream in a failed state gives null; otherwise the one shared device, which nothing resets
// between pages.
Device* TracePrinterPort::beginDocument(const std::string&, int) { return out_ ? &device_ : nullptr; }

Device* TracePrinterPort::nextPage(int) { return out_ ? &device_ : nullptr; }

void TracePrinterPort::endDocument() { out_.flush(); }

}  // namespace quillo
