// Loading a template: constructors, re-load, the block table, clean-up.

#include <cstdlib>

#include "host_paths.h"
#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

// The whole text must be one number for scanInteger: "12" gives 12, while "", " 12", "12a" and
// anything beyond the int range throw ConversionError quoting the text.
int StrToInt(const std::string& text) {
    int value = 0;
    if (text.empty() || scanInteger(text, 0, value) != text.size())
        throw ConversionError("'" + text + "' is not a valid integer value");
    return value;
}

Quillo::Quillo() = default;

Quillo::Quillo(const std::string& path, int mode_) : templateFolder("c:\\Kmv\\Rpt"), mode(mode_) {
    loadHeader(path);
}

// An open print document is ended before the template closes, so destroying the engine is how
// PrintPages finishes its run.
Quillo::~Quillo() {
    if (printer_) EndPrinterDocument();
    CloseTemplate();
}

void Quillo::ReloadTemplate(const std::string& path) {
    mode = 1;
    loadHeader(path);
}

// The header line holds tab-separated whole numbers: size, xoffset, yoffset, then optionally
// xoffset2 and yoffset2, as in "3\t10\t20\t1\t2". Size and xoffset each need a tab after them,
// because takeBeforeTab yields "" without one and StrToInt rejects it. header changes only when
// every conversion succeeds, and the file is closed before any error goes on.
void Quillo::loadHeader(const std::string& path) {
    templatePath = path;
    if (!file.open(toHostPath(path))) throw TemplateError("Unable to open file : " + path);

    std::string line;
    if (!file.readHeaderLine(line)) {
        file.close();
        throw TemplateError("The header line of " + path + " is longer than " +
                            std::to_string(kHeaderLineLimit) + " bytes");
    }
    try {
        auto takeBeforeTab = [&line]() {
            std::size_t tab = line.find('\t');
            std::string before = tab == std::string::npos ? std::string() : line.substr(0, tab);
            if (tab != std::string::npos) line.erase(0, tab + 1);
            return before;
        };
        TemplateHeader h;
        h.size = StrToInt(takeBeforeTab());
        h.xoffset = StrToInt(takeBeforeTab());
        std::size_t tab = line.find('\t');
        if (tab != std::string::npos) {
            h.yoffset = StrToInt(line.substr(0, tab));
            line.erase(0, tab + 1);
        } else {
            h.yoffset = StrToInt(line);
            line.clear();
        }
        tab = line.find('\t');
        if (tab != std::string::npos) {
            h.xoffset2 = StrToInt(line.substr(0, tab));
            h.yoffset2 = StrToInt(line.substr(tab + 1));
        }
        header = h;
    } catch (...) {
        file.close();
        throw;
    }
    // The lines section's count; a section without a count leaves lineCount 0, so DrawLines draws
    // nothing.
    file.readSectionHeader(lineCount);
}

// The blocks section follows the labels, so DrawLines and DrawLabels must already have run on this
// reader.
void Quillo::ReadBlocks() {
    blocks.clear();
    blockCount = 0;
    int count = 0;
    file.readSectionHeader(count);
    for (int i = 0; i < count; ++i) {
        FrameInfo frame;
        if (!file.readFrame(frame, kBlockNameLimit)) break;  // unread records are never placed
        blocks.push_back(std::move(frame));
    }
    blockCount = static_cast<int>(blocks.size());
}

void Quillo::CloseTemplate() {
    file.close();
    blocks.clear();
    blocks.shrink_to_fit();
    blockCount = 0;
}

}  // namespace quillo
