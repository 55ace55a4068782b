/*
 * Reads template text. scanDecimal and scanInteger convert a number at a given position without
 * the locale. TemplateReader keeps the whole file in memory and walks it with pos_: each read
 * skips white space, takes one field and advances. readLine and readFrame build their record in a
 * local and copy it out only when every field converted. Any failing field read sets failed_,
 * after which every read returns false. readSectionHeader alone can return false for a missing
 * count without marking the reader failed.
 */
#include "template_reader.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <fstream>
#include <iterator>

#include "messages.h"

namespace quillo {

namespace {
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// The power of ten of the first significant digit of the decimal number in
// text[start, end) (digits, optional fraction, optional exponent), roughly:
// positive for large numbers, negative for small ones.
long long decimalOrder(const std::string& text, std::size_t start, std::size_t end) {
    long long order = 0;
    bool significant = false, fraction = false;
    std::size_t i = start;
    for (; i < end && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            fraction = true;
        } else if (!significant && text[i] == '0') {
            if (fraction) --order;
        } else {
            significant = true;
            if (!fraction) ++order;
        }
    }
    if (!significant) return 0;
    long long exponent = 0;
    bool negative = false;
    if (i < end) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        // Stopping at a billion keeps the exponent from overflowing.
        for (; i < end && exponent < 1000000000; ++i) exponent = exponent * 10 + (text[i] - '0');
    }
    return order + (negative ? -exponent : exponent);
}

}  // namespace

// At least one mantissa digit is needed, so "." or "+" alone reads nothing and value is left
// unchanged. An exponent counts only when a digit follows it: "2e" takes one byte and leaves "e"
// for the next read. The sign is handled here, and from_chars sees only the unsigned part.
// Example: "-1.5e2x" gives -150 and returns 6.
std::size_t scanDecimal(const std::string& text, std::size_t pos, float& value) {
    std::size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) ++j;
            end = j;
        }
    }
    // Straight to single precision, as a C float conversion rounds.
    float parsed = 0;
    auto result = std::from_chars(text.data() + mantissaStart, text.data() + end, parsed,
                                  std::chars_format::general);
    // Sign of decimalOrder decides: "1e40" (order 41) becomes FLT_MAX, "1e-50" becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Measures stay finite: too large reads as the largest float, too
        // small as zero.
        parsed = decimalOrder(text, mantissaStart, end) > 0 ? FLT_MAX : 0.0f;
    } else if (result.ec != std::errc()) {
        return 0;
    }
    value = negative ? -parsed : parsed;
    return end - pos;
}

// No white space is skipped and a digit is required. The running value is checked against INT_MAX
// + 1 at each digit, so long long never overflows. The range test after the sign lets
// "-2147483648" through, while "2147483648" returns 0.
std::size_t scanInteger(const std::string& text, std::size_t pos, int& value) {
    std::size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        v = v * 10 + (text[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return 0;  // out of range: no number
        ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return 0;
    value = static_cast<int>(v);
    return i - pos;
}

// Closing first resets pos_ and failed_, so a reopened reader starts from the first byte.
bool TemplateReader::open(const std::string& hostPath) {
    close();
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    open_ = true;
    return true;
}

void TemplateReader::openText(std::string text) {
    close();
    data_ = std::move(text);
    open_ = true;
}

void TemplateReader::close() {
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
    failed_ = false;
}

bool TemplateReader::fail() {
    failed_ = true;
    return false;
}

void TemplateReader::skipSpace() {
    while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
}

// Takes bytes up to the next LF and drops one trailing CR. pos_ moves past the line even when it
// is too long, and a line of 98 bytes fails the reader.
bool TemplateReader::readHeaderLine(std::string& line) {
    if (!open_ || failed_) return false;
    std::size_t end = data_.find('\n', pos_);
    if (end == std::string::npos) end = data_.size();
    line = data_.substr(pos_, end - pos_);
    pos_ = end < data_.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kHeaderLineLimit) return fail();
    return true;
}

// The whole word is consumed whatever its length, and only the stored copy is cut to limit;
// running out of text marks the reader failed.
bool TemplateReader::readWord(std::string& word, std::size_t limit) {
    if (!open_ || failed_) return false;
    skipSpace();
    if (pos_ >= data_.size()) return fail();
    std::size_t start = pos_;
    while (pos_ < data_.size() && !isSpace(data_[pos_])) ++pos_;
    word = cutBig5(data_.substr(start, pos_ - start), limit);
    return true;
}

bool TemplateReader::readInt(int& value) {
    if (!open_ || failed_) return false;
    skipSpace();
    std::size_t taken = scanInteger(data_, pos_, value);
    if (taken == 0) return fail();
    pos_ += taken;
    return true;
}

bool TemplateReader::readFloat(float& value) {
    if (!open_ || failed_) return false;
    skipSpace();
    std::size_t taken = scanDecimal(data_, pos_, value);
    if (taken == 0) return fail();
    pos_ += taken;
    return true;
}

bool TemplateReader::readSectionHeader(int& count) {
    count = 0;
    std::string keyword;
    if (!readWord(keyword, kKeywordLimit)) return false;
    skipSpace();
    int value = 0;
    std::size_t taken = scanInteger(data_, pos_, value);
    if (taken == 0) return false;  // no count: an empty section
    pos_ += taken;
    skipSpace();
    count = value < 0 ? 0 : value;
    return true;
}

bool TemplateReader::readLine(LineInfo& line) {
    LineInfo l;
    if (!(readInt(l.style) && readInt(l.width) && readFloat(l.x1) && readFloat(l.y1) &&
          readFloat(l.x2) && readFloat(l.y2)))
        return false;
    skipSpace();
    line = l;
    return true;
}

// The label is the last field and ends at white space, so a caption or block name holds no spaces.
bool TemplateReader::readFrame(FrameInfo& frame, std::size_t labelLimit) {
    FrameInfo f;
    if (!(readInt(f.style) && readFloat(f.left) && readFloat(f.top) && readFloat(f.width) &&
          readFloat(f.height) && readFloat(f.rowgap) && readFloat(f.colgap) &&
          readInt(f.distributed) && readInt(f.font) && readFloat(f.ychar) &&
          readFloat(f.xmargin) && readFloat(f.ymargin) && readWord(f.label, labelLimit)))
        return false;
    skipSpace();
    frame = std::move(f);
    return true;
}

}  // namespace quillo
