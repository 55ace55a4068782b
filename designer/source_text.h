#pragma once
// Template and test-data files as the designer's editors hold them: Big5
// bytes on disk, Unicode lines in the editor. The conversion is lossless and
// remembers which line end the file used, so a file opened and saved
// unchanged comes back byte for byte.

#include <QString>
#include <QStringList>

#include <string>

namespace gravdraft {

enum class LineBreak { CrLf, Lf, Cr };

struct EditorText {
    QString text;                         // lines separated by '\n'
    LineBreak lineBreak = LineBreak::CrLf;
};

// CR LF, CR and LF all end a line; the style of the first line end found is
// kept for writing (CR LF when the file has none).
EditorText decodeFileBytes(const std::string& bytes);
// The text with every '\n' written as the given line end, in Big5.
std::string encodeFileBytes(const QString& text, LineBreak lineBreak);

// A text as a list of lines. A text that ends with a line break (or is empty)
// has endsWithBreak set and no empty last entry.
struct TextLines {
    QStringList lines;
    bool endsWithBreak = true;
};
TextLines splitLines(const QString& text);
QString joinLines(const TextLines& lines);

// Blanks and control characters (code 0x20 and below) cut from both ends;
// other white space, such as the full-width blank, stays.
QString trimControls(const QString& text);

// The characters of a text that Big5 has no code for (they would be
// written as "?"), each once, in order of appearance.
QString charactersOutsideBig5(const QString& text);

// Big5 bytes of an editor text and back (lossless for every text that came
// from Big5 bytes).
std::string toBig5(const QString& text);
QString fromBig5(const std::string& big5);

}  // namespace gravdraft
