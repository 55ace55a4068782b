#pragma once
// The three record sections of a template's source text as the designer's
// lists see them. A section starts at its keyword line (the first line that
// holds the keyword in any letter case) and runs to the next section's
// keyword line or the end of the text. Counts after keywords are ignored when
// reading and written fresh.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "source_text.h"

namespace gravdraft {

enum class Section { Lines, Labels, Blocks };

// The keyword the designer writes for a section: LINE_INFO, LABEL_STRING,
// BLOCK_INFO.
QString sectionKeyword(Section section);

// One list row: column 0 and the sub-fields, as the texts of the record line.
// Block and label rows: caption = the name (last token), subItems = the other
// fields in order. Line rows: caption = the style, subItems = the rest.
struct RecordRow {
    QString caption;
    QStringList subItems;
    friend bool operator==(const RecordRow&, const RecordRow&) = default;
};

struct SectionRange {
    qsizetype keywordLine;  // index of the keyword line
    qsizetype end;          // index of the line after the last record line
};

// True when the line holds the keyword once upper-cased (ASCII letters).
bool isKeywordLine(const QString& line, Section section);
std::optional<SectionRange> findSection(const QStringList& lines, Section section);

// A record line split into a row; nullopt for a blank line.
std::optional<RecordRow> parseRecordLine(const QString& line, Section section);
// A row written as a record line with single tabs.
QString recordLine(const RecordRow& row, Section section);

// The rows of a section; empty when its keyword line is missing.
QList<RecordRow> readSection(const QStringList& lines, Section section);
// Replaces a section by a header with the real count and one line per row.
// Returns false (and changes nothing) when the keyword line is missing.
bool writeSection(TextLines& text, Section section, const QList<RecordRow>& rows);

}  // namespace gravdraft
