#pragma once
// The records of a report template, as its file holds them.

#include <string>

namespace quillo {

struct TemplateHeader {
    int size = 0;       // paper size code
    int xoffset = 0;    // mm, table origin from the printer's origin
    int yoffset = 0;
    int xoffset2 = 0;   // mm, extra shift applied on the screen only
    int yoffset2 = 0;
};

struct LineInfo {
    int style = 0;      // pen style 0..4
    int width = 0;      // 0..2 device units; 3 or more: the thick pen
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct FrameInfo {
    int style = 0;          // WritingStyle 0..3
    float left = 0, top = 0, width = 0, height = 0;
    float rowgap = 0, colgap = 0;
    int distributed = 0;    // Distribution 0..7
    int font = 0;           // FontCode 0..4
    float ychar = 0, xmargin = 0, ymargin = 0;
    std::string label;      // caption or block name (Big5)
};

// Limits of the format (bytes).
inline constexpr std::size_t kHeaderLineLimit = 97;
inline constexpr std::size_t kKeywordLimit = 19;
inline constexpr std::size_t kCaptionLimit = 399;
inline constexpr std::size_t kBlockNameLimit = 31;

}  // namespace quillo
