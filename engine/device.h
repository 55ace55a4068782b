#pragma once
// The drawing device the engine writes through. The engine never draws any
// other way, which keeps its arithmetic exact and testable on a recording
// device. The operations mirror a GDI-style device context: objects (pens,
// fonts) are created, selected (the replaced object is handed back) and
// released by handle.

#include <string>

namespace quillo {

struct Colour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// 0 is "no object".
using Handle = int;

struct FontSpec {
    std::string face;     // UTF-8 face name as in the font face table
    int height = 0;       // cell height in device units (as requested; may be 0 or negative)
    int escapement = 0;   // tenths of a degree; -900 turns the text 90 degrees clockwise
    int orientation = 0;
    int weight = 400;
};

struct TextMetrics {
    int lineHeight = 0;   // cell height of the current font
    int maxWidth = 0;     // maximum character width of the current font
};

enum class PictureKind { Bmp, Gif, Jpeg };

// What a sheet is, told to the device when a page begins to be drawn on it.
struct SheetInfo {
    int pageNumber = 0;        // 1-based
    int paperCode = 0;
    int resolution = 0;
    int drawMode = 0;
    std::string templatePath;  // Big5, as the page data file names it
};

class Device {
public:
    virtual ~Device() = default;

    virtual Handle createPen(int style, int width, Colour colour) = 0;
    virtual Handle createFont(const FontSpec& spec) = 0;
    // Makes the object current; returns the object of the same kind it replaced.
    virtual Handle selectObject(Handle object) = 0;
    virtual void releaseObject(Handle object) = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // Outlined with the current pen, filled with the device's fill (white).
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    // Fills with white, right and bottom edges excluded (clearing a page image).
    virtual void fillWhite(int left, int top, int right, int bottom) = 0;

    virtual void setBackgroundTransparent() = 0;
    virtual TextMetrics textMetrics() = 0;
    // One character (count is 1 or 2 bytes of Big5) with the top-left corner
    // of its cell at (x, y), in the current font and text colour.
    virtual void textOut(int x, int y, const char* bytes, int count) = 0;
    virtual void setTextColour(Colour colour) = 0;

    // Loads the picture at hostPath and draws it so that each page pixel
    // becomes the AND of itself and the picture pixel. natural: copied at its
    // own pixel size (width and height ignored); otherwise stretched into the
    // rectangle. Returns false when nothing could be loaded.
    virtual bool drawPicture(const std::string& hostPath, PictureKind kind, int x, int y,
                             int width, int height, bool natural) = 0;

    // The engine reports something to the user (Big5 text). Devices that keep
    // a record of the page (the trace) write it down; others ignore it.
    virtual void notice(const std::string& /*big5Text*/) {}

    // A page begins to be drawn on this device.
    virtual void sheetBegins(const SheetInfo& /*sheet*/) {}
};

}  // namespace quillo
