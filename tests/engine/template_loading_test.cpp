// Loading templates from real files: the header line, the sections read as
// one stream of words, the block table, close and re-load.
#include <gtest/gtest.h>

#include <string>

#include "quillo.h"
#include "test_support.h"

namespace quillo {
namespace {

using test::TempDrive;
using test::big5;
using test::writeFile;

// A block record as the designer writes it: one line, single tabs.
const char* kBlockTabs = "0\t1.5\t2\t30\t8\t0.5\t0.25\t1\t2\t5\t0.5\t0.75\tName\n";

class TemplateLoading : public ::testing::Test {
protected:
    // Writes c:\kmv\rpt\<name> and returns its DOS path.
    std::string put(const std::string& name, const std::string& bytes) {
        // Writes under the temporary drive's rpt folder and returns the DOS path that maps to it;
        // reusing a name overwrites the earlier file.
        writeFile(drive.rpt() / name, bytes);
        return "c:\\kmv\\rpt\\" + name;
    }
    // What DrawLines and DrawLabels read, without drawing it.
    static void readPastLinesAndLabels(Quillo& q) {
        // Every test calls this before ReadBlocks so the block section is the next thing in the
        // stream; read results are ignored because only the stream position matters.
        LineInfo line;
        // lineCount was set by the constructor from the line section's count.
        for (int i = 0; i < q.lineCount; ++i) q.file.readLine(line);
        int labels = 0;
        q.file.readSectionHeader(labels);
        FrameInfo frame;
        for (int i = 0; i < labels; ++i) q.file.readFrame(frame, kCaptionLimit);
    }
    static std::vector<std::string> blockNames(const Quillo& q) {
        std::vector<std::string> names;
        for (const FrameInfo& f : q.blocks) names.push_back(f.label);
        return names;
    }
    TempDrive drive;
};

// ---- The header line ----

struct HeaderCase {
    // The template text tried, header line first.
    const char* line;
    // Field values expected after loading; the last two are 0 when the line gives only three or
    // four values.
    TemplateHeader expected;
};

TEST_F(TemplateLoading, HeaderLinesThatLoad) {
    // Three values are required; the second pair of offsets is read only when both are present.
    const HeaderCase cases[] = {
        {"0\t10\t20\n", {0, 10, 20, 0, 0}},
        {"1\t10\t20\t5\t-3\n", {1, 10, 20, 5, -3}},
        {"1\t10\t20\t5\n", {1, 10, 20, 0, 0}},      // four values: the pair is absent
        {"1\t10\t20\t\n", {1, 10, 20, 0, 0}},       // one more tab, nothing after it
        {"9\t-4\t+6\r\n", {9, -4, 6, 0, 0}},         // CR LF, signs
        {"7\t0\t0\t-1\t2", {7, 0, 0, -1, 2}},        // the whole file: no line end at all
    };
    for (const HeaderCase& c : cases) {
        const std::string line = c.line;
        // A header ending in a line break gets an empty line section after it; the last case has
        // none, so its file ends inside the header line.
        const std::string text = line.back() == '\n' ? line + "LINE_INFO\t0\n" : line;
        // The mode given to the constructor, 3 here, is kept as mode.
        Quillo q(put("h.rpt", text), 3);
        EXPECT_EQ(q.header.size, c.expected.size) << c.line;
        EXPECT_EQ(q.header.xoffset, c.expected.xoffset) << c.line;
        EXPECT_EQ(q.header.yoffset, c.expected.yoffset) << c.line;
        EXPECT_EQ(q.header.xoffset2, c.expected.xoffset2) << c.line;
        EXPECT_EQ(q.header.yoffset2, c.expected.yoffset2) << c.line;
        EXPECT_EQ(q.mode, 3);
        EXPECT_EQ(q.templatePath, "c:\\kmv\\rpt\\h.rpt");
        // The folder comes back as "c:\Kmv\Rpt" although the path was written in lower case.
        EXPECT_EQ(q.templateFolder, "c:\\Kmv\\Rpt");
        EXPECT_TRUE(q.loaded());
    }
}

struct BadHeaderCase {
    std::string line;
    std::string message;
};

TEST_F(TemplateLoading, HeaderLinesThatFailNameTheText) {
    // The ConversionError text quotes the field that failed, as cut from the line: with a fifth
    // value followed by a tab, the tab stays in the quoted text, '-3\t'.
    const BadHeaderCase cases[] = {
        {"0 10 20\n", "'' is not a valid integer value"},          // blanks, not tabs
        {"0\t10.5\t20\n", "'10.5' is not a valid integer value"},  // a fraction
        {"1\t10\t20\t5\t-3\t\n", "'-3\t' is not a valid integer value"},  // a fifth value and a tab
        {"0\t\t20\n", "'' is not a valid integer value"},
        {"0\t10\t 20\n", "' 20' is not a valid integer value"},
        {"0\t10\tabc\n", "'abc' is not a valid integer value"},
        {"99999999999\t1\t2\n", "'99999999999' is not a valid integer value"},
        {"\n", "'' is not a valid integer value"},
        {"", "'' is not a valid integer value"},                     // an empty file
    };
    for (const BadHeaderCase& c : cases) {
        // The empty case gets nothing appended, so its file really has no bytes.
        const std::string path = put("bad.rpt", c.line.empty() ? c.line : c.line + "LINE_INFO\t0\n");
        try {
            Quillo q(path, 1);
            // Reached only when the constructor threw nothing.
            ADD_FAILURE() << "loaded: " << c.line;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(TemplateLoading, HeaderLineOf97BytesLoadsAndOf98IsRefused) {
    std::string line = "0\t10\t";
    // "0\t10\t" is 5 bytes, then 97 - 5 - 2 = 90 zeros and "20": 97 bytes, and the leading zeros
    // leave the third value at 20.
    line += std::string(97 - line.size() - 2, '0') + "20";
    ASSERT_EQ(line.size(), 97u);
    // A CR LF after the 97 bytes does not count against the limit.
    Quillo q(put("97.rpt", line + "\r\nLINE_INFO\t0\n"), 1);
    EXPECT_EQ(q.header.yoffset, 20);

    // One more leading byte makes 98, refused as TemplateError rather than a conversion failure.
    EXPECT_THROW(Quillo(put("98.rpt", "0" + line + "\nLINE_INFO\t0\n"), 1), TemplateError);
}

TEST_F(TemplateLoading, MissingTemplateThrowsTemplateError) {
    try {
        Quillo q("c:\\kmv\\rpt\\none.rpt", 1);
        ADD_FAILURE() << "an engine was made";
    } catch (const TemplateError& e) {
        // The message must name the file that was not found.
        EXPECT_NE(std::string(e.what()).find("none.rpt"), std::string::npos);
    }
}

// ---- The sections ----

TEST_F(TemplateLoading, BlockRecordOnTwoLinesOrWithBlanksReadsTheSame) {
    // A header, two empty sections and a block section of one record.
    const std::string head = "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n";
    // Tabs on one line, the record split over three lines, single blanks with no final line break,
    // and a mix of blanks, tabs, CR LF and empty lines; all four must give the same 13 fields, so
    // the section is read as words, not lines.
    const std::string forms[] = {
        kBlockTabs,
        "0\t1.5\t2\t30\t8\t0.5\n0.25\t1\t2\t5\t0.5\t0.75\nName\n",
        "0 1.5 2 30 8 0.5 0.25 1 2 5 0.5 0.75 Name",
        "  0   1.5\t \t2  30 8\r\n0.5 0.25 1\n\n 2 5 0.5 0.75  \r\n  Name  \r\n\r\n",
    };
    for (const std::string& form : forms) {
        Quillo q(put("b.rpt", head + form), 1);
        readPastLinesAndLabels(q);
        q.ReadBlocks();
        ASSERT_EQ(q.blockCount, 1) << form;
        const FrameInfo& f = q.blocks[0];
        EXPECT_EQ(f.style, 0);
        EXPECT_FLOAT_EQ(f.left, 1.5f);
        EXPECT_FLOAT_EQ(f.top, 2);
        EXPECT_FLOAT_EQ(f.width, 30);
        EXPECT_FLOAT_EQ(f.height, 8);
        EXPECT_FLOAT_EQ(f.rowgap, 0.5f);
        EXPECT_FLOAT_EQ(f.colgap, 0.25f);
        EXPECT_EQ(f.distributed, 1);
        EXPECT_EQ(f.font, 2);
        EXPECT_FLOAT_EQ(f.ychar, 5);
        EXPECT_FLOAT_EQ(f.xmargin, 0.5f);
        EXPECT_FLOAT_EQ(f.ymargin, 0.75f);
        EXPECT_EQ(f.label, "Name");
    }
}

TEST_F(TemplateLoading, SectionsAreToldApartByOrderNotByKeyword) {
    // Two line records, one label with a Big5 caption, and two block records; the label and block
    // keywords are placeholders replaced per spelling below.
    const std::string body =
        "2\n"
        "0\t1\t0\t0\t100\t0\n"
        "1\t3\t0\t10\t100\t10\n"
        "%LABELS% 1\n"
        "0\t0\t0\t20\t5\t0\t0\t0\t0\t4\t0\t0\t" + big5("標題") + "\n"
        "%BLOCKS%\t2\n" + kBlockTabs +
        "1\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\tSecond\n";
    // Lower case, an unknown word, a keyword far longer than nineteen bytes and a Big5 keyword:
    // each must give the same counts and blocks, since sections are found by position.
    const std::string spellings[][3] = {
        {"LINE_INFO", "LABEL_STRING", "BLOCK_INFO"},
        {"line_info", "x", "BLOCK_INFO"},
        {"AKEYWORDMUCHLONGERTHANNINETEENBYTES", "LABEL", big5("區塊區塊區塊區塊區塊區塊區塊")},
    };
    for (const auto& s : spellings) {
        std::string text = "0\t0\t0\n" + s[0] + "\t" + body;
        // 8 is the length of each placeholder, "%LABELS%" and "%BLOCKS%".
        text.replace(text.find("%LABELS%"), 8, s[1]);
        text.replace(text.find("%BLOCKS%"), 8, s[2]);
        Quillo q(put("k.rpt", text), 1);
        EXPECT_EQ(q.lineCount, 2) << s[0];
        readPastLinesAndLabels(q);
        q.ReadBlocks();
        EXPECT_EQ(blockNames(q), (std::vector<std::string>{"Name", "Second"})) << s[0];
    }
}

TEST_F(TemplateLoading, CountZeroGivesAnEmptyBlockTable) {
    // A count of zero places nothing and is not an error.
    Quillo q(put("z.rpt", "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t0\n"), 1);
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    EXPECT_EQ(q.blockCount, 0);
    EXPECT_TRUE(q.blocks.empty());
}

// The designer writes a keyword without a count for a section nobody has
// edited yet: an empty section, and the next word is the next keyword.
TEST_F(TemplateLoading, SectionWithoutCountIsEmpty) {
    Quillo q(put("n.rpt", std::string("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\t1\n") + kBlockTabs), 1);
    EXPECT_EQ(q.lineCount, 0);
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    EXPECT_EQ(blockNames(q), std::vector<std::string>{"Name"});

    // A keyword with no count at the very end of the file also gives an empty table instead of a
    // failure.
    Quillo tail(put("t.rpt", "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\n"), 1);
    readPastLinesAndLabels(tail);
    tail.ReadBlocks();
    EXPECT_EQ(tail.blockCount, 0);
}

// Only records read whole are placed.
TEST_F(TemplateLoading, ShortOrBrokenBlockSectionKeepsOnlyWholeRecords) {
    const std::string head = "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t";
    // Each case holds exactly one whole record: a count of 3 with one record, a second record cut
    // off after eight fields, a third field "abc" that does not convert, and a count of two
    // thousand million.
    const std::string cases[] = {
        head + "3\n" + kBlockTabs,                                       // ends after one record
        head + "3\n" + kBlockTabs + "0\t1\t2\t3\t4\t5\t6\t7",              // ends inside the second
        head + "2\n" + kBlockTabs + "0\t1\tabc\t3\t4\t5\t6\t7\t8\t9\t1\t1\tX\n",  // a field that does not convert
        head + "2000000000\n" + kBlockTabs,                                // a count far beyond the file
    };
    for (const std::string& text : cases) {
        Quillo q(put("s.rpt", text), 1);
        readPastLinesAndLabels(q);
        q.ReadBlocks();
        EXPECT_EQ(blockNames(q), std::vector<std::string>{"Name"}) << text;
        // The count is what was placed, not the number the section header gave.
        EXPECT_EQ(q.blockCount, 1);
    }
}

TEST_F(TemplateLoading, BlockNamesAreCutToThirtyOneBytesOnACharacterBoundary) {
    // 40 ASCII bytes are cut to 31.
    const std::string longAscii(40, 'n');
    // 1 + 16 two-byte characters is 33 bytes; 31 bytes is the "a" and 15 whole characters, so the
    // cut falls on a boundary.
    const std::string oddBig5 = "a" + big5("一二三四五六七八九十一二三四五六");  // 1 + 32 bytes
    // 32 bytes; byte 31 would be the lead byte of the 16th character, so the name keeps 30 bytes,
    // 15 characters.
    const std::string evenBig5 = big5("一二三四五六七八九十一二三四五六");       // 32 bytes
    Quillo q(put("l.rpt", "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t3\n"
                          "0\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\t" + longAscii + "\n"
                          "0\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\t" + oddBig5 + "\n"
                          "0\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\t" + evenBig5 + "\n"), 1);
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    ASSERT_EQ(q.blockCount, 3);
    EXPECT_EQ(q.blocks[0].label, std::string(31, 'n'));
    EXPECT_EQ(q.blocks[1].label, oddBig5.substr(0, 31));
    EXPECT_EQ(q.blocks[2].label, evenBig5.substr(0, 30));
}

TEST_F(TemplateLoading, CloseAndReloadKeepOnlyTheNewBlocks) {
    // The first template gives all five header values, the second only three, so the reload shows
    // whether the old second offsets remain.
    const std::string first = put("first.rpt", std::string("1\t5\t6\t7\t8\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n") + kBlockTabs);
    const std::string second = put("second.rpt",
        "3\t1\t2\nLINE_INFO\t1\n0\t0\t0\t0\t1\t1\nLABEL_STRING\t0\nBLOCK_INFO\t2\n"
        "0\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\tA\n0\t0\t0\t1\t1\t0\t0\t0\t0\t1\t0\t0\tB\n");
    // Built with mode 0; after the reload below, mode reads 1.
    Quillo q(first, 0);
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    ASSERT_EQ(blockNames(q), std::vector<std::string>{"Name"});

    // Closing drops the loaded state and empties the block table and its count.
    q.CloseTemplate();
    EXPECT_FALSE(q.loaded());
    EXPECT_EQ(q.blockCount, 0);
    EXPECT_TRUE(q.blocks.empty());

    q.ReloadTemplate(second);
    EXPECT_EQ(q.mode, 1);
    EXPECT_EQ(q.templatePath, second);
    EXPECT_EQ(q.templateFolder, "c:\\Kmv\\Rpt");
    EXPECT_EQ(q.header.size, 3);
    EXPECT_EQ(q.header.xoffset2, 0);  // the first template's second offsets are gone
    EXPECT_EQ(q.lineCount, 1);
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    EXPECT_EQ(blockNames(q), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TemplateLoading, EmptyEngineAndFailedReload) {
    // A default engine has no template and no path; ReadBlocks on it places nothing and throws
    // nothing.
    Quillo q;
    EXPECT_FALSE(q.loaded());
    EXPECT_TRUE(q.templatePath.empty());
    EXPECT_TRUE(q.templateFolder.empty());
    q.ReadBlocks();  // nothing to read: nothing placed
    EXPECT_EQ(q.blockCount, 0);

    // A missing file throws TemplateError and a header with a fraction in its second field throws
    // ConversionError; in both cases the engine stays unloaded.
    EXPECT_THROW(q.ReloadTemplate("c:\\kmv\\rpt\\missing.rpt"), TemplateError);
    EXPECT_FALSE(q.loaded());
    EXPECT_THROW(q.ReloadTemplate(put("frac.rpt", "0\t1.5\t0\n")), ConversionError);
    EXPECT_FALSE(q.loaded());

    // The same engine loads a good template afterwards.
    q.ReloadTemplate(put("good.rpt", std::string("0\t1\t2\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n") + kBlockTabs));
    readPastLinesAndLabels(q);
    q.ReadBlocks();
    EXPECT_EQ(q.blockCount, 1);
}

TEST(StrToInt, StrictDecimal) {
    // Only an optional sign and decimal digits within the 32-bit range convert; anything else,
    // even one blank, throws ConversionError.
    EXPECT_EQ(StrToInt("0"), 0);
    EXPECT_EQ(StrToInt("-2147483648"), -2147483648LL);
    EXPECT_EQ(StrToInt("2147483647"), 2147483647);
    EXPECT_EQ(StrToInt("+12"), 12);
    for (const char* bad : {"", "-", "+", "2147483648", "-2147483649", "1e3", "0x10", "12 ", " 12", "1,000"})
        EXPECT_THROW(StrToInt(bad), ConversionError) << bad;
}

}  // namespace
}  // namespace quillo
