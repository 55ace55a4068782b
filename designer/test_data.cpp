/*
 * Parses one Big5 test-data line into a block name and a value and appends them as a tab-separated
 * field record to the file of the preview window's last page. Trimming and splitting work on raw
 * bytes. The name and value are cut to byte limits with the quillo Big5 helpers.
 */
#include "test_data.h"

#include <fstream>

#include "big5_codec.h"
#include "host_paths.h"
#include "message_boxes.h"
#include "messages.h"
#include "page_data.h"
#include "preview_pages.h"
#include "template_format.h"

namespace gravdraft {

namespace {

bool isSeparator(char b) { return b == '\t' || b == ' ' || b == ','; }

std::string trimBytes(const std::string& s) {
    std::size_t first = 0, last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= 0x20) ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 0x20) --last;
    return s.substr(first, last - first);
}

}  // namespace

TestDataField splitTestDataLine(const std::string& line) {
    TestDataField field;
    std::string token;
    for (char b : trimBytes(line)) {
        if (!isSeparator(b)) {
            token += b;
            continue;
        }
        // Each separator after a token makes that token the name, so "a b,c" gives name b and
        // value c. A line that ends in a separator has an empty value.
        if (!token.empty()) field.name = token;
        token.clear();
    }
    // A line with a single token, such as "v", has only a value and an empty name.
    if (!token.empty()) field.value = token;
    return field;
}

std::string escapeDesignerValue(const std::string& value) {
    // The runner's escaping: every line end becomes "~~", so a lone CR or LF
    // cannot split the record line either.
    return quillo::cutBig5(quillo::escapeFieldValue(value), kDesignerTextLimit);
}

bool writeDesignerField(const std::string& name, const std::string& value, float x, float y) {
    if (name.empty()) {
        if (!value.empty())
            quillo::InfoBox(QStringLiteral("欄位()不存在,請檢查報表檔或原始程式."));
        return false;
    }
    // Without a preview window nothing is written and the result is false.
    if (!quillo::PreviewForm) return false;
    const std::string fileName = quillo::PreviewForm->pageFileName(quillo::PreviewForm->lastPageIndex);
    // Binary append mode puts the record after the page's existing records and writes '\n'
    // unchanged.
    std::ofstream out(quillo::toHostPath(fileName), std::ios::binary | std::ios::app);
    if (!out) {
        quillo::ShowMessage(quillo::BoxKind::Error, "Open File Error", "Can not open file\nfilename = " + fileName);
        return false;
    }
    out << quillo::cutBig5(name, quillo::kBlockNameLimit) << '\t' << quillo::formatFixed6(x) << '\t'
        << quillo::formatFixed6(y) << '\t' << escapeDesignerValue(value) << '\n';
    // The flush is checked so that a failed write returns false.
    return static_cast<bool>(out.flush());
}

}  // namespace gravdraft
