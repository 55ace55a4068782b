// Reading and writing the record sections of a template's source text.

#include <gtest/gtest.h>

#include "designer_support.h"
#include "template_sections.h"

namespace gravdraft {
namespace {

// Splits text into lines and keeps only the list, for tests that only read.
QStringList linesOf(const QString& text) { return splitLines(text).lines; }

// A keyword matches anywhere in a line and in any ASCII letter case, but not with a blank in place
// of the underscore.
TEST(Sections, KeywordIsAnyLetterCaseSubstringAndOnlyTheFirstCounts) {
    EXPECT_TRUE(isKeywordLine(QStringLiteral("block_info"), Section::Blocks));
    EXPECT_TRUE(isKeywordLine(QStringLiteral("BLOCK_INFO\t3"), Section::Blocks));
    EXPECT_TRUE(isKeywordLine(QStringLiteral("0\t1\tmyBlock_Info"), Section::Blocks));
    EXPECT_FALSE(isKeywordLine(QStringLiteral("BLOCK INFO"), Section::Blocks));
    // Only ASCII letters are folded: a full-width spelling is no keyword.
    EXPECT_FALSE(isKeywordLine(QStringLiteral("ＢＬＯＣＫ_ＩＮＦＯ"), Section::Blocks));

    const QStringList lines = linesOf(QStringLiteral("0\t0\t0\nline_info 2\na\nLABEL_STRING\nb\nLABEL_STRING\nBLOCK_INFO\nc\n"));
    const auto labels = findSection(lines, Section::Labels);
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->keywordLine, 3);
    EXPECT_EQ(labels->end, 6);  // the second LABEL_STRING line is a record of it
    EXPECT_EQ(readSection(lines, Section::Labels).size(), 2);
    EXPECT_EQ(readSection(lines, Section::Lines).size(), 1);
}

// The count after a keyword is not trusted: BLOCK_INFO 5 here heads four rows. Blank-only lines
// are skipped, and a line after the last record is read as a row too.
TEST(Sections, CountIsIgnoredBlankLinesSkippedTrailingLinesAreRows) {
    const QString text = QStringLiteral(
        "0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\t5\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tA\n"
        "   \n"
        "\t\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tB\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tC\n"
        "// trailing comment\n");
    const QList<RecordRow> rows = readSection(linesOf(text), Section::Blocks);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].caption, "A");
    EXPECT_EQ(rows[0].subItems.size(), 12);
    // A line of words is a row like any other: its last token is the caption, the others are
    // sub-items.
    EXPECT_EQ(rows[3].caption, "comment");
    EXPECT_EQ(rows[3].subItems, (QStringList{"//", "trailing"}));

    TextLines lines = splitLines(text);
    // Writing back sets the count to the row count, 4, drops the blank lines and joins every row
    // with single tabs.
    ASSERT_TRUE(writeSection(lines, Section::Blocks, rows));
    EXPECT_EQ(joinLines(lines), QStringLiteral(
        "0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\t4\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tA\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tB\n"
        "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\tC\n"
        "//\ttrailing\tcomment\n"));
}

// Tokens are split at ASCII blanks and tabs. For line records the first token is the style and
// each later field is written with a tab after it; for labels and blocks the last token is the
// caption, written last with no tab.
TEST(Sections, RecordLinesSplitAtBlanksAndTabsAndAreWrittenWithSingleTabs) {
    struct Case {
        Section section;
        QString line;
        RecordRow row;
        QString written;
    } cases[] = {
        // A line typed with blanks: one tab after each of its six values.
        {Section::Lines, "0 1 10 10 100 10", {"0", {"1", "10", "10", "100", "10"}}, "0\t1\t10\t10\t100\t10\t"},
        {Section::Lines, "  0\t\t1   10 10\t100 10 \t", {"0", {"1", "10", "10", "100", "10"}}, "0\t1\t10\t10\t100\t10\t"},
        // A single token is a sub-field, the style stays empty.
        {Section::Lines, "7", {"", {"7"}}, "\t7\t"},
        // A short line record keeps just its fields.
        {Section::Lines, "2 1 5", {"2", {"1", "5"}}, "2\t1\t5\t"},
        // A name with a blank: the last token is the name, the first an
        // extra sub-field that no column shows.
        {Section::Labels, "0 1 2 3 4 5 6 0 0 4 0 0 a b",
         {"b", {"0", "1", "2", "3", "4", "5", "6", "0", "0", "4", "0", "0", "a"}},
         "0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\ta\tb"},
        {Section::Blocks, "0 1 2 姓名", {"姓名", {"0", "1", "2"}}, "0\t1\t2\t姓名"},
        // A full-width blank is part of a caption, not a separator.
        {Section::Labels, "0\t1\t　標　題　", {"　標　題　", {"0", "1"}}, "0\t1\t　標　題　"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const auto row = parseRecordLine(c.line, c.section);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->caption, c.row.caption);
        EXPECT_EQ(row->subItems, c.row.subItems);
        EXPECT_EQ(recordLine(*row, c.section), c.written);
    }
    // A line of only blanks, a tab and a control character has no tokens, so it gives no row.
    EXPECT_FALSE(parseRecordLine(QStringLiteral(" \t \x01"), Section::Blocks));
}

// Writing replaces only one section's keyword line and records; the keyword line becomes keyword,
// tab, count.
TEST(Sections, WritingKeepsOtherSectionsAndDoesNothingWithoutKeyword) {
    const QString text = QStringLiteral(
        "1\t10\t20\n# note above\nLINE_INFO 9\n0 1 2 3 4 5\n\nLABEL_STRING 1\n0 1 2 3 4 5 6 0 0 4 0 0 Title\nBLOCK_INFO 0");
    TextLines lines = splitLines(text);
    // LINE_INFO 9 becomes LINE_INFO 2. The note before the keyword stays, while the blank line
    // inside the section goes.
    ASSERT_TRUE(writeSection(lines, Section::Lines, {{"0", {"1", "2", "3", "4", "5"}}, {"1", {"3", "0", "0", "9", "9"}}}));
    EXPECT_EQ(joinLines(lines), QStringLiteral(
        "1\t10\t20\n# note above\nLINE_INFO\t2\n0\t1\t2\t3\t4\t5\t\n1\t3\t0\t0\t9\t9\t\n"
        "LABEL_STRING 1\n0 1 2 3 4 5 6 0 0 4 0 0 Title\nBLOCK_INFO 0"));
    // An empty list keeps the keyword with count 0 and removes the label record.
    ASSERT_TRUE(writeSection(lines, Section::Labels, {}));
    EXPECT_EQ(joinLines(lines), QStringLiteral(
        "1\t10\t20\n# note above\nLINE_INFO\t2\n0\t1\t2\t3\t4\t5\t\n1\t3\t0\t0\t9\t9\t\n"
        "LABEL_STRING\t0\nBLOCK_INFO 0"));
    // The block section always ends the text with a line break.
    ASSERT_TRUE(writeSection(lines, Section::Blocks, {{"N", {"0"}}}));
    EXPECT_TRUE(joinLines(lines).endsWith(QStringLiteral("LABEL_STRING\t0\nBLOCK_INFO\t1\n0\tN\n")));

    // With no BLOCK_INFO line, writing blocks returns false and leaves the text unchanged, and
    // reading gives no rows.
    TextLines noBlocks = splitLines(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\n"));
    const QString before = joinLines(noBlocks);
    EXPECT_FALSE(writeSection(noBlocks, Section::Blocks, {{"N", {"0"}}}));
    EXPECT_EQ(joinLines(noBlocks), before);
    EXPECT_TRUE(readSection(noBlocks.lines, Section::Blocks).isEmpty());
}

TEST(Sections, KeywordInsideARecordEndsTheSectionBefore) {
    // The lines are: 0 header, 1 LINE_INFO, 2 record, 3 record naming LABEL_STRING, 4 record, 5
    // LABEL_STRING, 6 caption naming BLOCK_INFO, 7 record X, 8 BLOCK_INFO.
    const QStringList lines = linesOf(QStringLiteral(
        "0\t0\t0\nLINE_INFO\n0 1 2 3 4 5\n0 1 2 3 4 LABEL_STRING\n0 1 2 3 4 5\nLABEL_STRING\n"
        "0 1 2 3 4 5 6 0 0 4 0 0 see_BLOCK_INFO\n0 1 2 3 4 5 6 0 0 4 0 0 X\nBLOCK_INFO\n"));
    EXPECT_EQ(readSection(lines, Section::Lines).size(), 1);
    // The record naming LABEL_STRING starts the label section.
    const auto labels = findSection(lines, Section::Labels);
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->keywordLine, 3);
    EXPECT_EQ(labels->end, 6);
    // The caption naming BLOCK_INFO starts the block section.
    const QList<RecordRow> blocks = readSection(lines, Section::Blocks);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[0].caption, "X");
}

// Decoding notes the line break style, and encoding with that style rebuilds the exact bytes;
// empty input gives CrLf.
TEST(SourceText, FileBytesComeBackUnchanged) {
    std::string everyByte;
    // Unlike the window test, byte 0 is included here.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n') everyByte += static_cast<char>(b);
    const std::string big5Name = "\xA9\x6D\xA6\x57";  // 姓名
    const struct {
        const char* label;
        std::string bytes;
        LineBreak expected;
    } cases[] = {
        {"crlf", "0\t0\t0\r\nLINE_INFO\t0\r\nBLOCK_INFO\t1\r\n0\t" + big5Name + "\r\n", LineBreak::CrLf},
        {"crlf, no final break", "0\t0\t0\r\nBLOCK_INFO\t1\r\n0\t" + big5Name, LineBreak::CrLf},
        {"lf", "0\t0\t0\nLINE_INFO\n" + big5Name + "\n", LineBreak::Lf},
        {"cr", "a\rb\r", LineBreak::Cr},
        {"every byte", everyByte + "\r\n" + everyByte, LineBreak::CrLf},
        {"empty", "", LineBreak::CrLf},
        {"blank lines", "\r\n\r\n\r\n", LineBreak::CrLf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const EditorText text = decodeFileBytes(c.bytes);
        EXPECT_EQ(text.lineBreak, c.expected);
        EXPECT_EQ(encodeFileBytes(text.text, text.lineBreak), c.bytes);
        // Splitting into lines and joining them again gives the same text, including empty text
        // and trailing breaks.
        EXPECT_EQ(joinLines(splitLines(text.text)), text.text);
    }
    // CR LF becomes LF, and the Big5 bytes become the Unicode name.
    EXPECT_EQ(decodeFileBytes("0\t" + big5Name + "\r\n").text, QStringLiteral("0\t姓名\n"));
}

TEST(SourceText, TrimCutsControlsButKeepsTheFullWidthBlank) {
    // ASCII blanks, tabs and control characters such as 0x01 and CR are cut from both ends, while
    // the full-width blank and inner blanks stay; a text of nothing else becomes a null QString.
    EXPECT_EQ(trimControls(QStringLiteral(" \t\x01 　a b　 \r")), QStringLiteral("　a b　"));
    EXPECT_EQ(trimControls(QStringLiteral(" \t ")), QString());
}

}  // namespace
}  // namespace gravdraft
