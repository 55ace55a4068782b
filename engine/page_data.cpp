// Page data files: writing records, starting pages, reading them back.

#include "page_data.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "host_paths.h"
#include "messages.h"
#include "preview_pages.h"
#include "quillo.h"
#include "template_reader.h"

namespace quillo {

namespace {

// Writes and reads the page data files of the preview. startPage advances the preview's last page
// index and truncates that page's file to its template header line. WriteField and WritePicture
// then append tab-separated records to that same last page, so a page must be started before its
// records are written. PageFileReader loads a whole file, takes the header as the template path,
// and next() splits each following line into a name, two numbers and the rest as text.
constexpr const char* kEmptyValueMark = "\xA1\x40";  // the Big5 full-width space

// The C white-space set, tested without any locale.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void cannotOpen(const std::string& name) {
    ShowMessage(BoxKind::Error, "Open File Error", "Can not open file\nfilename = " + name);
}

void appendRecord(const std::string& fieldName, float x, float y, const std::string& text) {
    // Each record reopens the file in append mode, so records pile up in call order.
    if (!PreviewForm) return;
    const std::string name = PreviewForm->pageFileName(PreviewForm->lastPageIndex);
    std::ofstream out(PreviewForm->pageFileHostPath(PreviewForm->lastPageIndex), std::ios::binary | std::ios::app);
    if (!out) {
        cannotOpen(name);
        return;
    }
    out << fieldName << '\t' << formatFixed6(x) << '\t' << formatFixed6(y) << '\t' << text << '\n';
}

}  // namespace

std::string formatFixed6(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::fixed, 6);
    // to_chars ignores the locale, so the point is always '.'; 64 bytes fit the largest float's 39
    // integer digits plus six decimals.
    return std::string(buffer, result.ptr);
}

std::string formatGeneral(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

std::string escapeFieldValue(const std::string& value) {
    // The mark keeps a record's text from ever being empty.
    if (value.empty()) return kEmptyValueMark;
    std::string out;
    out.reserve(value.size());
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n; ++i) {
        char b = value[i];
        // The reader skips blanks before the text, so a leading blank is written as 0x01 and
        // next() turns it back.
        if (i == 0 && b == ' ') b = '\x01';
        const bool prevCR = i > 0 && value[i - 1] == '\r';
        // Each line end, whether CR LF, a lone CR or a lone LF, becomes one "~~": both "a\r\nb"
        // and "a\rb" give "a~~b". The LF of a pair matches no branch and is skipped.
        const bool nextLF = i + 1 < n && value[i + 1] == '\n';
        if (b != '\r' && b != '\n') {
            out += b;
        } else if (b == '\r' && !nextLF) {
            out += "~~";
        } else if (!prevCR && b == '\n') {
            out += "~~";
        } else if (b == '\r' && nextLF) {
            // A CR LF at the very end stops the loop, so "ab\r\n" gives "ab".
            if (i + 2 < n) out += "~~";
            else break;  // the final CR LF is dropped
        }
    }
    // A value of one final CR LF escapes to nothing; the reader would then
    // take the next line as the value.
    if (out.empty()) return kEmptyValueMark;
    return out;
}

void Quillo::WriteField(const std::string& fieldName, const std::string& text, float x, float y) {
    appendRecord(fieldName, x, y, escapeFieldValue(text));
}

void Quillo::WritePicture(const std::string& blockName, const std::string& picturePath, float x,
                          float y, float width, float height) {
    appendRecord("AddPicture" + blockName, x, y,
                 "AddPicture" + picturePath + "/" + formatGeneral(width) + "/" + formatGeneral(height));
}

void Quillo::startPage(const std::string& headerLine) {
    if (!PreviewForm) return;
    if (PreviewForm->DrawMode != 0 && PreviewForm->DrawMode != 1) return;
    // The index advances before the open, so a failed open still uses up the index.
    PreviewForm->lastPageIndex += 1;
    const std::string name = PreviewForm->pageFileName(PreviewForm->lastPageIndex);
    // trunc empties any file left under the same name.
    std::ofstream out(PreviewForm->pageFileHostPath(PreviewForm->lastPageIndex), std::ios::binary | std::ios::trunc);
    if (!out) {
        cannotOpen(name);
        return;
    }
    out << headerLine << '\n';
}

void Quillo::NewPage() { startPage(templatePath); }

// The folder and the name are joined with no separator added.
void Quillo::NewPageWithTemplate(const std::string& name) { startPage(templateFolder + name); }

bool PageFileReader::open(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    pos_ = 0;
    // The header line names the template. It is read whole (a path may hold
    // blanks), leading white space skipped.
    while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
    std::size_t end = data_.find('\n', pos_);
    if (end == std::string::npos) end = data_.size();
    templatePath_ = data_.substr(pos_, end - pos_);
    // Trailing CR, blanks and tabs are trimmed: "c:\a b.rpt \r" gives "c:\a b.rpt".
    while (!templatePath_.empty() && (templatePath_.back() == '\r' || templatePath_.back() == ' ' ||
                                      templatePath_.back() == '\t'))
        templatePath_.pop_back();
    // pos_ is left on the newline, which the first skip in next() consumes.
    pos_ = end;
    return true;
}

bool PageFileReader::next(PageRecord& record) {
    auto skip = [this] {
        while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
        return pos_ < data_.size();
    };
    if (!skip()) return false;
    std::size_t start = pos_;
    while (pos_ < data_.size() && !isSpace(data_[pos_])) ++pos_;
    record.fieldName = data_.substr(start, pos_ - start);
    if (!skip()) return false;
    // scanDecimal returns the number of bytes it took; zero means no number and ends the reading.
    std::size_t taken = scanDecimal(data_, pos_, record.x);
    if (taken == 0) return false;
    pos_ += taken;
    if (!skip()) return false;
    taken = scanDecimal(data_, pos_, record.y);
    if (taken == 0) return false;
    pos_ += taken;
    // This skip passes line ends too, so the text is always the first non-blank byte onward,
    // possibly on a later line.
    if (!skip()) return false;

    std::size_t end = data_.find('\n', pos_);
    if (end == std::string::npos) end = data_.size();
    std::size_t textEnd = end;
    // The CR is dropped from CR LF lines.
    if (textEnd > pos_ && data_[textEnd - 1] == '\r') --textEnd;
    // The text is cut to textLimit_ bytes (1998 by default) without splitting a Big5 character.
    record.text = cutBig5(data_.substr(pos_, textEnd - pos_), textLimit_);
    pos_ = end;
    if (!record.text.empty() && record.text[0] == '\x01') record.text[0] = ' ';
    return true;
}

}  // namespace quillo
