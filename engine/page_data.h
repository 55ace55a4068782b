#pragma once
// The page data file: a header line naming the page's template, then one
// record a line: fieldName TAB x TAB y TAB text.

#include <string>

namespace quillo {

inline constexpr std::size_t kPageTextLimit = 1998;

// The record text for a field value: no line end, never a leading blank,
// never empty.
std::string escapeFieldValue(const std::string& value);

// "%f" of a single-precision number, whatever the C locale.
std::string formatFixed6(float value);
// General decimal form, 15 significant digits, no trailing zeros (30, 12.5).
std::string formatGeneral(float value);

struct PageRecord {
    std::string fieldName;
    float x = 0, y = 0;
    std::string text;
};

// Reads a page data file record by record, by the reading contract of the
// render pass.
class PageFileReader {
public:
    explicit PageFileReader(std::size_t textLimit = kPageTextLimit) : textLimit_(textLimit) {}
    // False when the file cannot be opened.
    bool open(const std::string& hostPath);
    const std::string& templatePath() const { return templatePath_; }
    // False at the end of the file or at a record that cannot be read.
    bool next(PageRecord& record);

private:
    std::string data_;
    std::size_t pos_ = 0;
    std::string templatePath_;
    std::size_t textLimit_;
};

}  // namespace quillo
