// Page data files: escaping field values, writing records, and reading them
// back the way the render pass does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host_paths.h"
#include "page_data.h"
#include "preview_pages.h"
#include "quillo.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo {
namespace {

using test::RecordingSink;
using test::TempDrive;
using test::big5;
using test::readFile;
using test::writeFile;

const std::string kMark = "\xA1\x40";  // the empty-value mark

class PageData : public ::testing::Test {
protected:
    PageData() {
        pages.DrawMode = 1;
        pages.lastPageIndex = 0;
        writeFile(hostFile(0), "c:\\kmv\\rpt\\form.rpt\n");
    }
    fs::path hostFile(int index) const { return toHostPath(pages.pageFileName(index)); }
    std::vector<PageRecord> readBack(int index, std::size_t limit = kPageTextLimit) {
        PageFileReader reader(limit);
        EXPECT_TRUE(reader.open(hostFile(index)));
        std::vector<PageRecord> records;
        PageRecord r;
        while (reader.next(r)) records.push_back(r);
        return records;
    }
    TempDrive drive;
    PreviewPages pages;
};

struct EscapeCase {
    std::string value;
    std::string written;   // the record's text in the file
    std::string readBack;  // what the render pass hands to the block
};

TEST_F(PageData, EscapingTableRoundTripsThroughTheReader) {
    const EscapeCase cases[] = {
        {"", kMark, kMark},
        {" ", "\x01", " "},
        {"   ", "\x01  ", "   "},
        {" a b ", "\x01" "a b ", " a b "},
        {"ab\r\ncd\r\n", "ab~~cd", "ab~~cd"},
        {"ab\ncd", "ab~~cd", "ab~~cd"},
        {"ab\rcd", "ab~~cd", "ab~~cd"},
        {"ab\n", "ab~~", "ab~~"},
        {"ab\r\n\r\n", "ab~~", "ab~~"},          // only the last CR LF is dropped
        {"a\r\n\r\nb", "a~~~~b", "a~~~~b"},
        {"\nab", "~~ab", "~~ab"},                 // an LF first is not preceded by CR
        {"\r\r\n", "~~", "~~"},
        {"\r\n", kMark, kMark},                   // escapes to nothing: the empty-value mark
        {"\tab", "\tab", "ab"},                   // the documented loss of a leading tab
        {"\t  ab", "\t  ab", "ab"},               // ... and of the blanks after it
        {"a\tb\x02\x7f", "a\tb\x02\x7f", "a\tb\x02\x7f"},
        {big5("許功蓋") + "~~" + big5("王小明"), big5("許功蓋") + "~~" + big5("王小明"),
         big5("許功蓋") + "~~" + big5("王小明")},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(escapeFieldValue(c.value), c.written) << c.value;

    for (const EscapeCase& c : cases) Quillo::WriteField("F", c.value, 1.5f, -2.25f);
    Quillo::WriteField("Last", "end", 0, 0);
    const std::vector<PageRecord> records = readBack(0);
    ASSERT_EQ(records.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(records[i].fieldName, "F");
        EXPECT_FLOAT_EQ(records[i].x, 1.5f);
        EXPECT_FLOAT_EQ(records[i].y, -2.25f);
        EXPECT_EQ(records[i].text, cases[i].readBack) << "case " << i;
    }
    EXPECT_EQ(records.back().fieldName, "Last");
    EXPECT_EQ(records.back().text, "end");
}

TEST_F(PageData, EmptyValueRecordIsWrittenExactly) {
    Quillo::WriteField("Total", "", 10, 20);
    EXPECT_EQ(readFile(hostFile(0)), "c:\\kmv\\rpt\\form.rpt\nTotal\t10.000000\t20.000000\t" + kMark + "\n");
}

TEST_F(PageData, PictureRecord) {
    Quillo::WritePicture("Logo", "C:\\kmv\\tmp\\logo.bmp", 0, 0, 30, 12.5f);
    Quillo::WritePicture("Sign", "C:\\kmv\\tmp\\s.jpg", -1, 2.5f, 0.1f, 1e6f);
    const std::string file = readFile(hostFile(0));
    EXPECT_NE(file.find("AddPictureLogo\t0.000000\t0.000000\tAddPictureC:\\kmv\\tmp\\logo.bmp/30/12.5\n"),
              std::string::npos);
    const std::vector<PageRecord> records = readBack(0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fieldName, "AddPictureLogo");
    EXPECT_EQ(records[0].text, "AddPictureC:\\kmv\\tmp\\logo.bmp/30/12.5");
    EXPECT_EQ(records[1].fieldName, "AddPictureSign");
    EXPECT_FLOAT_EQ(records[1].x, -1);
    EXPECT_FLOAT_EQ(records[1].y, 2.5f);
    // Single precision shown with 15 significant digits, as the float is.
    EXPECT_EQ(records[1].text, "AddPictureC:\\kmv\\tmp\\s.jpg/0.100000001490116/1000000");
}

TEST(PageNumbers, FormatsDoNotDependOnTheLocale) {
    EXPECT_EQ(formatFixed6(10), "10.000000");
    EXPECT_EQ(formatFixed6(-0.5f), "-0.500000");
    EXPECT_EQ(formatFixed6(1.0000005f), "1.000000");
    EXPECT_EQ(formatGeneral(30), "30");
    EXPECT_EQ(formatGeneral(12.5f), "12.5");
    EXPECT_EQ(formatGeneral(-0.25f), "-0.25");
}

// The record text is cut at the reading limit on a character boundary, and
// the rest of its line is dropped rather than read as a record.
TEST_F(PageData, LongTextIsCutAndTheRestOfTheLineDropped) {
    std::string chars;
    for (int i = 0; i < 1200; ++i) chars += big5("字");
    const std::string ascii(3000, 'x');
    const std::string tricky = std::string(kPageTextLimit, 'y') + " Z 1 2 not a record";
    Quillo::WriteField("A", ascii, 0, 0);
    Quillo::WriteField("B", "a" + chars, 0, 0);   // byte 1998 is a first byte
    Quillo::WriteField("C", tricky, 0, 0);
    Quillo::WriteField("D", "after", 3, 4);
    std::vector<PageRecord> records = readBack(0);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, std::string(kPageTextLimit, 'x'));
    EXPECT_EQ(records[1].text, ("a" + chars).substr(0, 1997));
    EXPECT_EQ(records[2].text, std::string(kPageTextLimit, 'y'));
    EXPECT_EQ(records[3].fieldName, "D");
    EXPECT_EQ(records[3].text, "after");

    // The designer's shorter limit.
    records = readBack(0, 998);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, std::string(998, 'x'));
    EXPECT_EQ(records[3].text, "after");
}

TEST_F(PageData, ReaderAcceptsCrLfAndKeepsAHeaderWithBlanks) {
    writeFile(hostFile(0),
              "  c:\\kmv\\rpt\\my form.rpt \r\n"
              "Name\t0.000000\t1.000000\t" + big5("王小明") + "\r\n"
              "Sp\t2\t3\t\x01" "a\r\n"
              "\r\n"
              "Mark\t-1\t-2\t" + kMark + "\r\n");
    PageFileReader reader;
    ASSERT_TRUE(reader.open(hostFile(0)));
    EXPECT_EQ(reader.templatePath(), "c:\\kmv\\rpt\\my form.rpt");
    PageRecord r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.fieldName, "Name");
    EXPECT_EQ(r.text, big5("王小明"));
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.text, " a");
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.fieldName, "Mark");
    EXPECT_FLOAT_EQ(r.y, -2);
    EXPECT_EQ(r.text, kMark);
    EXPECT_FALSE(reader.next(r));
    EXPECT_FALSE(reader.next(r));
}

TEST_F(PageData, BrokenOrShortFilesEndTheRecords) {
    static const char binary[] = "c:\\a.rpt\n\0\x01\xff\t1\t2\t\0v\n";
    const std::string kBinary(binary, sizeof binary - 1);
    struct Case {
        std::string bytes;
        std::size_t records;
    } cases[] = {
        {"", 0},
        {"c:\\a.rpt", 0},
        {"c:\\a.rpt\nName\t1\t2\t", 0},         // the text is missing at the end of the file
        {"c:\\a.rpt\nName\t1\t2\tv\nName\t1", 1},
        {"c:\\a.rpt\nName\tx\t2\tv\nN\t1\t2\tw\n", 0},  // x does not convert: nothing more is read
        {"c:\\a.rpt\nName\t1\t2\tv", 1},          // no line end after the last record
        {kBinary, 1},                             // zero and high bytes in a record
    };
    for (const Case& c : cases) {
        writeFile(hostFile(0), c.bytes);
        EXPECT_EQ(readBack(0).size(), c.records) << c.bytes;
    }
    PageFileReader reader;
    EXPECT_FALSE(reader.open(hostFile(7)));
}

TEST_F(PageData, UnwritableFileIsReportedAndTheRecordLost) {
    RecordingSink sink;
    pages.lastPageIndex = 3;
    fs::create_directories(hostFile(3));  // a folder where the file should be
    Quillo::WriteField("F", "v", 0, 0);
    Quillo::WritePicture("P", "C:\\kmv\\tmp\\p.bmp", 0, 0, 1, 1);
    ASSERT_EQ(sink.messages.size(), 2u);
    for (const auto& m : sink.messages) {
        EXPECT_EQ(m.title, "Open File Error");
        EXPECT_EQ(m.text, "Can not open file\nfilename = " + pages.pageFileName(3));
    }
    EXPECT_TRUE(fs::is_directory(hostFile(3)));
}

TEST_F(PageData, RecordsGoToThePageStartedLast) {
    Quillo::WriteField("P1", "one", 0, 0);
    pages.lastPageIndex = 1;
    writeFile(hostFile(1), "c:\\kmv\\rpt\\form.rpt\n");
    Quillo::WriteField("P2", "two", 0, 0);
    ASSERT_EQ(readBack(0).size(), 1u);
    EXPECT_EQ(readBack(0)[0].fieldName, "P1");
    ASSERT_EQ(readBack(1).size(), 1u);
    EXPECT_EQ(readBack(1)[0].fieldName, "P2");
}

}  // namespace
}  // namespace quillo
