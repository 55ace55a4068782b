/*
 * Converts between Big5 bytes on disk and the editor's Unicode text, going through UCS-4 strings
 * and the quillo Big5 codec. Reading turns every CR LF, lone CR and LF into '\n' before decoding
 * and keeps the first style seen. Writing encodes first and then expands each '\n' to that style.
 * splitLines and joinLines turn the editor text into a line list and back, keeping whether it
 * ended with a break.
 */
#include "source_text.h"

#include "big5_codec.h"

namespace gravdraft {

std::string toBig5(const QString& text) { return quillo::ucs4ToBig5(text.toStdU32String()); }

QString fromBig5(const std::string& big5) { return QString::fromStdU32String(quillo::big5ToUcs4(big5)); }

QString charactersOutsideBig5(const QString& text) {
    QString missing;
    for (char32_t c : text.toStdU32String()) {
        // A real '?' also encodes as "?", so it is skipped rather than reported as missing.
        if (c == U'?') continue;
        const std::u32string one(1, c);
        if (quillo::ucs4ToBig5(one) == "?") {
            const QString character = QString::fromStdU32String(one);
            if (!missing.contains(character)) missing += character;
        }
    }
    return missing;
}

EditorText decodeFileBytes(const std::string& bytes) {
    EditorText result;
    bool styleKnown = false;
    std::string normalised;
    normalised.reserve(bytes.size());
    // Line ends are normalised on the bytes before decoding, e.g. "a\r\nb\rc" gives "a\nb\nc" with
    // CrLf kept, because CR LF came first.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b != '\r' && b != '\n') {
            normalised += b;
            continue;
        }
        LineBreak found = LineBreak::Lf;
        if (b == '\r') {
            const bool pair = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            found = pair ? LineBreak::CrLf : LineBreak::Cr;
            // Steps over the LF of the pair so it is not taken as a second line end.
            if (pair) ++i;
        }
        if (!styleKnown) {
            result.lineBreak = found;
            styleKnown = true;
        }
        normalised += '\n';
    }
    result.text = fromBig5(normalised);
    return result;
}

std::string encodeFileBytes(const QString& text, LineBreak lineBreak) {
    const std::string big5 = toBig5(text);
    const char* end = lineBreak == LineBreak::CrLf ? "\r\n" : lineBreak == LineBreak::Lf ? "\n" : "\r";
    std::string out;
    // The reserve is only an estimate of the extra CR bytes; the string grows if the text has more
    // line ends.
    out.reserve(big5.size() + big5.size() / 16);
    for (char b : big5) {
        if (b == '\n') out += end;
        else out += b;
    }
    return out;
}

TextLines splitLines(const QString& text) {
    TextLines result;
    // An empty text gives no lines, with endsWithBreak left true by its default.
    if (text.isEmpty()) return result;
    result.lines = text.split(u'\n');
    result.endsWithBreak = text.endsWith(u'\n');
    // e.g. "a\nb\n" splits into a, b and an empty entry; the empty entry is dropped.
    if (result.endsWithBreak) result.lines.removeLast();
    return result;
}

QString joinLines(const TextLines& lines) {
    QString text = lines.lines.join(u'\n');
    // An empty list gets no break, so an empty text comes back empty.
    if (lines.endsWithBreak && !lines.lines.isEmpty()) text += u'\n';
    return text;
}

QString trimControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20) ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

}  // namespace gravdraft
