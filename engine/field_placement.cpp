// Placing a page data record into its block: text into the frame, or a
// picture at the block.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "host_paths.h"
#include "messages.h"
#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

namespace {

// "欄位(%s)不存在,請檢查報表檔或原始程式." in Big5.
constexpr const char* kMissingBlockFormat =
    "\xC4\xE6\xA6\xEC(%s)\xA4\xA3\xA6s\xA6" "b,\xBD\xD0\xC0\xCB\xAC" "d\xB3\xF8\xAA\xED\xC0\xC9"
    "\xA9\xCE\xAD\xEC\xA9l\xB5{\xA6\xA1.";

// Draws one page data record at its named block. DrawField finds the block by label and adds the
// record offset and the header offsets to the block corner. It then either lays the text out in
// the block's inner frame through DrawFrameText or draws a picture file. A record is a picture
// only when both the field name and the text begin with the prefix; the rest of the text holds
// path/width/height, which parsePicture splits and pictureKind classifies by extension.
constexpr std::size_t kPrefix = 10;  // "AddPicture"

// On a string shorter than ten bytes, compare(0, kPrefix, ...) compares the whole string with the
// prefix, so "Add" gives false instead of throwing.
bool startsWithAddPicture(const std::string& s) { return s.compare(0, kPrefix, "AddPicture") == 0; }

std::string trimControl(const std::string& s) {
    // Strips bytes at or below 0x20 from both ends, so " a.bmp/3/4\r" gives "a.bmp/3/4"; an
    // all-blank text gives an empty string.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

// The whole text must be a number.
bool toFloat(const std::string& text, float& value) {
    // scanDecimal must consume every byte: "12.5" passes, while "12.5mm" and "" fail.
    return !text.empty() && scanDecimal(text, 0, value) == text.size();
}

struct Picture {
    std::string path;
    float width = 0, height = 0;
};

// Malformed descriptions (no "/", numbers that do not convert) give false.
bool parsePicture(const std::string& description, Picture& picture) {
    // "c:\p.bmp/30/12.5" gives the path "c:\p.bmp", width 30 and height 12.5; the split is at the
    // first two slashes.
    std::size_t first = description.find('/');
    if (first == std::string::npos) return false;
    std::size_t second = description.find('/', first + 1);
    if (second == std::string::npos) return false;
    picture.path = description.substr(0, first);
    return toFloat(description.substr(first + 1, second - first - 1), picture.width) &&
           toFloat(description.substr(second + 1), picture.height);
}

bool pictureKind(const std::string& path, PictureKind& kind) {
    // rfind takes the last dot, so "a.b.JPG" is judged by "JPG"; after folding to lower case, both
    // "JPEG" and "jpg" give Jpeg.
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "bmp") kind = PictureKind::Bmp;
    else if (ext == "gif") kind = PictureKind::Gif;
    else if (ext == "jpg" || ext == "jpeg") kind = PictureKind::Jpeg;
    else return false;
    return true;
}

}  // namespace

void Quillo::DrawField(const std::string& fieldName, const std::string& text, float x, float y) {
    const int drawMode = PreviewForm ? PreviewForm->DrawMode : 0;
    // A text with the prefix under an ordinary field name is still drawn as text.
    const bool isPicture = startsWithAddPicture(fieldName) && startsWithAddPicture(text);
    const std::string blockName = isPicture ? fieldName.substr(kPrefix) : fieldName;

    const FrameInfo* block = nullptr;
    // The loop does not stop at the first match, so when labels are duplicated the last block
    // wins.
    for (const FrameInfo& candidate : blocks)
        if (candidate.label == blockName) block = &candidate;  // the last one that matches

    // Only a missing block is reported: with a device it gets the notice, and with a nonzero draw
    // mode a box is also shown and the preview image invalidated.
    if (!block) {
        const std::string message = InfoText(kMissingBlockFormat, fieldName.c_str());
        if (device) device->notice(message);
        if (drawMode != 0) {
            ShowMessage(BoxKind::Information, "", message);
            if (PreviewForm) PreviewForm->invalidateImage();
        }
        return;
    }
    // A known block with no device draws nothing and reports nothing.
    if (!device) return;

    // Positions are in millimetres: block corner plus record offset plus header offset. For
    // example, left 20, x 5 and xoffset 3 give 28.
    float X = block->left + x;
    float Y = block->top + y;
    X = X + static_cast<float>(header.xoffset);
    Y = Y + static_cast<float>(header.yoffset);
    // The second offset applies only in draw mode 1, the mode that RenderPages draws on screen.
    if (drawMode == 1) {
        X = X + static_cast<float>(header.xoffset2);
        Y = Y + static_cast<float>(header.yoffset2);
    }

    if (!isPicture) {
        // The frame is the block inset by its margins on each side and then converted to device
        // units.
        const int frameLeft = MmToDevice(X + block->xmargin);
        const int frameTop = MmToDevice(Y + block->ymargin);
        const int frameRight = MmToDevice(X + block->width - block->xmargin);
        const int frameBottom = MmToDevice(Y + block->height - block->ymargin);
        device->setTextColour(kBlack);
        DrawFrameText(frameLeft, frameTop, frameRight, frameBottom, block->style, block->distributed,
                      block->font, MmToDevice(block->ychar), text, MmToDevice(block->colgap),
                      MmToDevice(block->rowgap));
        return;
    }

    Picture picture;
    // The substr cannot throw here, because isPicture already checked the prefix on the text.
    if (!parsePicture(trimControl(text.substr(kPrefix)), picture)) return;
    if (picture.path.empty()) return;
    const std::string hostPath = toHostPath(picture.path);
    std::error_code error;
    // A missing file, or a filesystem error (reported in error, not thrown), skips the picture
    // without a message.
    if (!std::filesystem::is_regular_file(hostPath, error)) return;
    PictureKind kind;
    if (!pictureKind(picture.path, kind)) return;  // the empty bitmap: nothing visible
    // The last argument is true only when both sizes truncate to zero; for example, 0.5/0.4 gives
    // true.
    const bool stretched = std::trunc(picture.width) != 0.0f || std::trunc(picture.height) != 0.0f;
    device->drawPicture(hostPath, kind, MmToDevice(X), MmToDevice(Y), MmToDevice(picture.width),
                        MmToDevice(picture.height), !stretched);
}

}  // namespace quillo
