#pragma once
// Test data: one line a value, "block name,value". Each line becomes one
// field record of the preview page.

#include <string>

namespace gravdraft {

struct TestDataField {
    std::string name;   // Big5
    std::string value;  // Big5
};

// Splits one test-data line (Big5 bytes): blanks and control characters cut
// from both ends, then tab, blank and comma separate tokens; the value is the
// token after the last separator, the name the last token before it.
TestDataField splitTestDataLine(const std::string& line);

// The record text the designer writes for a value: a CR LF pair becomes "~~"
// (a final one is dropped), a leading blank becomes 0x01, an empty value the
// full-width blank. A lone CR or LF becomes "~~" as well, so that no value
// can break its record line. At most 998 bytes, cut on a character boundary
// (the longest text the designer's preview reads).
std::string escapeDesignerValue(const std::string& value);

inline constexpr std::size_t kDesignerTextLimit = 998;

// Appends one field record (x and y in millimetres) to the current page of
// the preview window. The name is cut to 31 bytes, as block names are when a
// template is read. An empty name cannot be read back from a page record (the
// reader would take the numbers for it and lose every later record), so it
// is not written: a line with only a value is reported as a missing field,
// a blank line is passed over. Returns true when the record was written.
bool writeDesignerField(const std::string& name, const std::string& value, float x, float y);

}  // namespace gravdraft
