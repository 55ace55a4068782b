// Starting pages: the page counter of the preview window, the page data
// files and their header lines, and their deletion with the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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
using test::readFile;
using test::writeFile;

// Fixture that puts a template on the temp drive and opens a preview window; each test reads the
// page files through the same mapping the window uses.
class PageControl : public ::testing::Test {
protected:
    PageControl() {
        // Every Quillo below is built from c:\kmv\rpt\form.rpt, so this file must exist before any
        // engine is made.
        writeFile(drive.rpt() / "form.rpt", "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t0\n");
        // Destroying this object deletes the pages it started and clears PreviewForm, as the last
        // two tests check.
        pages = std::make_unique<PreviewPages>();
    }
    fs::path hostFile(int index) const { return toHostPath(pages->pageFileName(index)); }
    // With no newline, find returns npos and substr keeps the whole text.
    std::string firstLine(int index) const {
        const std::string text = readFile(hostFile(index));
        return text.substr(0, text.find('\n'));
    }
    TempDrive drive;
    std::unique_ptr<PreviewPages> pages;
};

// The base is "\KMV\Tmp\" (nine characters) followed by the seconds count, so substr(9) leaves the
// number; index 12 yields "c:" + base + "12.rpt".
TEST_F(PageControl, PageFileNamesFollowTheWindowsTime) {
    EXPECT_EQ(pages->lastPageIndex, -1);
    const std::string base = pages->tempBase;
    ASSERT_EQ(base.rfind("\\KMV\\Tmp\\", 0), 0u);
    const long long seconds = std::stoll(base.substr(9));
    EXPECT_LE(std::abs(seconds - static_cast<long long>(std::time(nullptr))), 2);
    EXPECT_EQ(pages->pageFileName(12), "c:" + base + "12.rpt");
    EXPECT_EQ(hostFile(0), drive.tmp() / (base.substr(9) + "0.rpt"));
}

// A fresh window per mode restarts lastPageIndex at -1, so three NewPage calls fill indices 0, 1
// and 2, each file holding only the template path and a newline.
TEST_F(PageControl, ThreePageStartsInModeZeroAndOne) {
    for (int mode : {0, 1}) {
        pages = std::make_unique<PreviewPages>();
        pages->DrawMode = mode;
        Quillo q("c:\\kmv\\rpt\\form.rpt", mode);
        for (int i = 0; i < 3; ++i) q.NewPage();
        EXPECT_EQ(pages->lastPageIndex, 2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(readFile(hostFile(i)), "c:\\kmv\\rpt\\form.rpt\n");
        EXPECT_FALSE(fs::exists(hostFile(3)));
    }
}

// In any mode but 0 and 1, neither kind of NewPage moves the index or creates a file.
TEST_F(PageControl, OtherModesStartNoPage) {
    Quillo q("c:\\kmv\\rpt\\form.rpt", 2);
    for (int mode : {2, -1, 7}) {
        pages->DrawMode = mode;
        q.NewPage();
        q.NewPageWithTemplate("\\Other.rpt");
        EXPECT_EQ(pages->lastPageIndex, -1);
    }
    EXPECT_TRUE(fs::is_empty(drive.tmp()));
}

// The template name is given as "\Other.rpt"; the page header gets "c:\Kmv\Rpt" in front of it,
// and only that one page uses it.
TEST_F(PageControl, MixedTemplatesAndTheEnginesOwnAgain) {
    pages->DrawMode = 1;
    Quillo q("c:\\kmv\\rpt\\form.rpt", 1);
    q.NewPage();
    q.NewPageWithTemplate("\\Other.rpt");
    q.NewPage();
    EXPECT_EQ(firstLine(0), "c:\\kmv\\rpt\\form.rpt");
    EXPECT_EQ(firstLine(1), "c:\\Kmv\\Rpt\\Other.rpt");
    EXPECT_EQ(firstLine(2), "c:\\kmv\\rpt\\form.rpt");
    // The engine itself is unchanged.
    EXPECT_EQ(q.templatePath, "c:\\kmv\\rpt\\form.rpt");
    // The reader sees the same paths.
    PageFileReader reader;
    ASSERT_TRUE(reader.open(hostFile(1)));
    EXPECT_EQ(reader.templatePath(), "c:\\Kmv\\Rpt\\Other.rpt");
}

// Starting a page rewrites the file from scratch, so stale records are lost.
TEST_F(PageControl, StartingAPageTruncatesAnExistingFile) {
    pages->DrawMode = 0;
    writeFile(hostFile(0), "old\nName\t1\t2\tstale\n");
    Quillo q("c:\\kmv\\rpt\\form.rpt", 0);
    q.NewPage();
    EXPECT_EQ(readFile(hostFile(0)), "c:\\kmv\\rpt\\form.rpt\n");
}

// A record written before any page goes to index -1; after five pages, records go to index 4.
TEST_F(PageControl, RecordsBeforeTheFirstPageGoToIndexMinusOneWhichStays) {
    pages->DrawMode = 1;
    Quillo::WriteField("Early", "v", 0, 0);
    const fs::path early = hostFile(-1);
    ASSERT_TRUE(fs::exists(early));
    Quillo q("c:\\kmv\\rpt\\form.rpt", 1);
    for (int i = 0; i < 5; ++i) q.NewPage();
    Quillo::WriteField("Late", "w", 0, 0);
    writeFile(hostFile(5), "not a page of this window\n");
    std::vector<fs::path> started;
    for (int i = 0; i < 5; ++i) started.push_back(hostFile(i));
    const fs::path beyond = hostFile(5);
    // Reset removes only indices 0 to 4; the -1 file and the foreign index 5 file remain.
    pages.reset();
    // Exactly the five pages went with the window.
    for (const fs::path& p : started) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::exists(early));
    EXPECT_TRUE(fs::exists(beyond));
    EXPECT_EQ(drive.files().size(), 3u);  // form.rpt, index -1, index 5
    EXPECT_EQ(PreviewForm, nullptr);
}

// Without a window, NewPage and WriteField create nothing, leaving only form.rpt on the drive.
TEST_F(PageControl, NoWindowOrNoFileStartsNothingAndNeverCrashes) {
    Quillo q("c:\\kmv\\rpt\\form.rpt", 1);
    pages.reset();
    ASSERT_EQ(PreviewForm, nullptr);
    q.NewPage();
    Quillo::WriteField("F", "v", 0, 0);
    EXPECT_EQ(drive.files().size(), 1u);

    RecordingSink sink;
    pages = std::make_unique<PreviewPages>();
    pages->DrawMode = 1;
    // A folder at the file's path makes the open fail; one message is reported, yet the index
    // still advances to 0.
    fs::create_directories(hostFile(0));  // the file cannot be made
    q.NewPage();
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].title, "Open File Error");
    EXPECT_EQ(sink.messages[0].text, "Can not open file\nfilename = " + pages->pageFileName(0));
    EXPECT_EQ(pages->lastPageIndex, 0);
}

}  // namespace
}  // namespace quillo
