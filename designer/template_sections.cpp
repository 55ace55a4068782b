/*
 * Finds, reads and rewrites the LINE_INFO, LABEL_STRING and BLOCK_INFO sections of a template's
 * line list. findSection locates a section's keyword line in any letter case and ends the section
 * at the next section's keyword line. readSection turns each non-blank line between the two into a
 * RecordRow through parseRecordLine. writeSection replaces the whole range with a fresh header and
 * recordLine output. The fixed order Lines, Labels, Blocks is set by followingSection.
 */
#include "template_sections.h"

namespace gravdraft {

namespace {

// Only ASCII letters are folded, so full-width letters never match a keyword.
char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

bool isSeparator(QChar c) { return c == u'\t' || c == u' '; }

std::optional<qsizetype> firstKeywordLine(const QStringList& lines, Section section, qsizetype from) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (isKeywordLine(lines.at(i), section)) return i;
    return std::nullopt;
}

// The section whose keyword line ends this one; blocks run to the end.
std::optional<Section> followingSection(Section section) {
    switch (section) {
        case Section::Lines: return Section::Labels;
        case Section::Labels: return Section::Blocks;
        case Section::Blocks: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

QString sectionKeyword(Section section) {
    switch (section) {
        case Section::Lines: return QStringLiteral("LINE_INFO");
        case Section::Labels: return QStringLiteral("LABEL_STRING");
        case Section::Blocks: return QStringLiteral("BLOCK_INFO");
    }
    return {};
}

bool isKeywordLine(const QString& line, Section section) {
    const QString keyword = sectionKeyword(section);
    const qsizetype n = keyword.size();
    // The keyword may start anywhere in the line: "  line_info 3" matches, and so does a keyword
    // embedded in a longer word.
    for (qsizetype start = 0; start + n <= line.size(); ++start) {
        qsizetype k = 0;
        while (k < n && asciiUpper(line.at(start + k).unicode()) == keyword.at(k).unicode()) ++k;
        if (k == n) return true;
    }
    return false;
}

std::optional<SectionRange> findSection(const QStringList& lines, Section section) {
    const auto start = firstKeywordLine(lines, section, 0);
    if (!start) return std::nullopt;
    // Without a following keyword the section runs to the last line; e.g. Labels at index 4 and
    // Blocks at index 9 give the range {4, 9}.
    SectionRange range{*start, lines.size()};
    if (const auto next = followingSection(section))
        if (const auto end = firstKeywordLine(lines, *next, *start + 1)) range.end = *end;
    return range;
}

std::optional<RecordRow> parseRecordLine(const QString& line, Section section) {
    const QString trimmed = trimControls(line);
    if (trimmed.isEmpty()) return std::nullopt;
    QStringList tokens;
    QString current;
    for (QChar c : trimmed) {
        // Runs of tabs and blanks count as one separator; other control characters inside the line
        // stay in the tokens.
        if (isSeparator(c)) {
            if (!current.isEmpty()) tokens << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) tokens << current;

    RecordRow row;
    // A line row with a single token keeps that token as a sub-field and has an empty caption.
    if (section == Section::Lines) {
        // The first token is the style only when a second one follows it.
        if (tokens.size() > 1) row.caption = tokens.takeFirst();
        row.subItems = tokens;
    } else {
        // There is at least one token here, because the trimmed line starts with a character above
        // 0x20. A name with blanks is cut at its last blank, and its earlier words become
        // sub-fields.
        row.caption = tokens.takeLast();
        row.subItems = tokens;
    }
    return row;
}

QString recordLine(const RecordRow& row, Section section) {
    QString line;
    if (section == Section::Lines) {
        // Line rows end with a tab after the last field, e.g. caption "0" and fields 3, 10 give
        // "0\t3\t10\t". Empty tokens are dropped when the line is parsed, so the row reads back
        // unchanged.
        line = row.caption + u'\t';
        for (const QString& field : row.subItems) line += field + u'\t';
    } else {
        for (const QString& field : row.subItems) line += field + u'\t';
        line += row.caption;
    }
    return line;
}

QList<RecordRow> readSection(const QStringList& lines, Section section) {
    QList<RecordRow> rows;
    const auto range = findSection(lines, section);
    if (!range) return rows;
    for (qsizetype i = range->keywordLine + 1; i < range->end; ++i)
        if (auto row = parseRecordLine(lines.at(i), section)) rows << *row;
    return rows;
}

bool writeSection(TextLines& text, Section section, const QList<RecordRow>& rows) {
    const auto range = findSection(text.lines, section);
    if (!range) return false;
    QStringList replacement;
    // Whatever followed the keyword is dropped. The upper-case keyword is written with the real
    // row count, e.g. "LABEL_STRING\t2".
    replacement << sectionKeyword(section) + u'\t' + QString::number(rows.size());
    for (const RecordRow& row : rows) replacement << recordLine(row, section);

    QStringList& lines = text.lines;
    // The old range, keyword line included, is removed and the replacement is inserted at the same
    // index, so the lines around the section keep their order.
    lines.remove(range->keywordLine, range->end - range->keywordLine);
    for (qsizetype i = 0; i < replacement.size(); ++i) lines.insert(range->keywordLine + i, replacement.at(i));
    // The block section is the end of the text and is written with a final
    // line break; the others keep whatever ending the text had.
    if (section == Section::Blocks) text.endsWithBreak = true;
    return true;
}

}  // namespace gravdraft
