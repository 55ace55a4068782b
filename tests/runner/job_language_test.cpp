// The job language: pages, values, commands inside values, long lines.
#include <gtest/gtest.h>

#include <string>

#include "job_host_double.h"

namespace quillo::test {
namespace {

// The text of an empty value as the page file stores it.
const std::string kMark = "\xA1\x40";

TEST_F(JobRun, OnePageJobReachesTheRenderStep) {
    putTemplate("form.rpt");
    // /init takes the template and a draw mode, /newpage null starts page 0, and the lines between
    // /add name x y and a lone /add become that field's value.
    const JobOutcome out = run("/init form.rpt 1\r\n/newpage null\r\n/add " + big5("姓名") +
                               " 0 0\r\n" + big5("王小明") + "\r\n/add\r\n");
    EXPECT_EQ(out.status, JobOutcome::Status::Ran);
    ASSERT_EQ(host.renders.size(), 1u);
    const RenderSnapshot& s = host.renders[0];
    EXPECT_EQ(s.drawMode, 1);
    EXPECT_EQ(s.lastPageIndex, 0);
    // A page file's first line is the DOS path of its template, with the name as /init wrote it.
    EXPECT_EQ(headerLine(s, 0), "c:\\kmv\\rpt\\form.rpt");
    const auto recs = records(s, 0);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].fieldName, big5("姓名"));
    EXPECT_EQ(recs[0].text, big5("王小明"));
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(JobRun, EmptyValuesWithCrLfAndLf) {
    putTemplate("form.rpt");
    // With CR LF ends the value's lines are joined by ~~ with none after the last, so x and y give
    // x~~y; with LF ends each line is followed by ~~, so one blank LF line gives ~~.
    run("/init form.rpt 1\r\n/newpage null\r\n"
        "/add A 1 2\r\n\r\n/add\r\n"      // one empty CR LF line: the empty value
        "/add B 3 4\r\n/add\r\n"          // no lines at all: the empty value
        "/add C 5 6\n\n/add\n"            // one empty LF line: a line break
        "/add D 7.5 -8.25\r\nx\r\ny\r\n/add\r\n");
    const auto recs = records(host.renders.at(0), 0);
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0].text, kMark);
    EXPECT_EQ(recs[1].text, kMark);
    EXPECT_EQ(recs[2].text, "~~");
    EXPECT_EQ(recs[3].text, "x~~y");
    EXPECT_FLOAT_EQ(recs[3].x, 7.5f);
    EXPECT_FLOAT_EQ(recs[3].y, -8.25f);
    EXPECT_EQ(recs[2].fieldName, "C");
}

TEST_F(JobRun, NewpageInsideAValueIsTextAndInitRuns) {
    putTemplate("form.rpt");
    putTemplate("other.rpt");
    run("/init form.rpt 1\n/newpage null\n"
        "/add A 0 0\n/newpage null\n/newpage Other.rpt\nplain\n/add\n"
        "/add B 0 0\nv\n/init other.rpt 0\nw\n/add\n"
        "/newpage null\n");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.drawMode, 0);             // the /init inside the value ran
    EXPECT_EQ(s.lastPageIndex, 1);        // only the last /newpage started a page
    const auto recs = records(s, 0);
    ASSERT_EQ(recs.size(), 2u);
    // Lines inside a value are text even when they look like /newpage, while the /init line ran
    // and was not kept, so B's value is v~~w~~.
    EXPECT_EQ(recs[0].text, "/newpage null~~/newpage Other.rpt~~plain~~");
    EXPECT_EQ(recs[1].text, "v~~w~~");
    // Page 1 uses the template that the inner /init set.
    EXPECT_EQ(headerLine(s, 1), "c:\\kmv\\rpt\\other.rpt");
}

TEST_F(JobRun, PagesMixTemplatesByTheirHeaderLines) {
    putTemplate("form.rpt");
    run("/init form.rpt 1\n/newpage null\n/add A 0 0\n1\n/add\n"
        "/newpage Other.rpt\n/add A 0 0\n2\n/add\n"
        "/newpage null\n/add A 0 0\n3\n/add\n");
    const RenderSnapshot& s = host.renders.at(0);
    ASSERT_EQ(s.lastPageIndex, 2);
    EXPECT_EQ(headerLine(s, 0), "c:\\kmv\\rpt\\form.rpt");
    EXPECT_EQ(headerLine(s, 1), "c:\\Kmv\\Rpt\\Other.rpt");
    EXPECT_EQ(headerLine(s, 2), "c:\\kmv\\rpt\\form.rpt");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records(s, i).at(0).text, std::to_string(i + 1) + "~~");
}

// In draw mode 2 neither kind of /newpage starts a page, so lastPageIndex stays -1.
TEST_F(JobRun, DrawModeTwoStartsNoPages) {
    putTemplate("form.rpt");
    run("/init form.rpt 2\n/newpage null\n/newpage x.rpt\n/add A 0 0\nv\n/add\n");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.drawMode, 2);
    EXPECT_EQ(s.lastPageIndex, -1);
}

// Written before any page start: the file of index -1, which no pass reads
// and the page store does not delete.
TEST_F(JobRun, AddBeforeAnyPageGoesToIndexMinusOne) {
    putTemplate("form.rpt");
    // Early is added while no page has started yet; Late goes to page 0.
    run("/init form.rpt 1\n/add Early 0 0\nv\n/add\n/newpage null\n/add Late 0 0\nw\n/add\n");
    const RenderSnapshot& s = host.renders.at(0);
    // That file has no header line: its first line is the record.
    EXPECT_EQ(s.files.at(pageFile(-1)), "Early\t0.000000\t0.000000\tv~~\n");
    EXPECT_EQ(records(s, 0).at(0).fieldName, "Late");
    // Names are taken while host.pages still exists, since pageFile reads its tempBase.
    const std::string early = pageFile(-1), page0 = pageFile(0);
    host.pages.reset();
    EXPECT_TRUE(std::filesystem::exists(drive.root() / early));
    EXPECT_FALSE(std::filesystem::exists(drive.root() / page0));
}

TEST_F(JobRun, LongLinesAreReadIn2047ByteParts) {
    putTemplate("form.rpt");
    const std::string longValue(3000, 'v');
    // Outside a value the continuation is a line of its own: here a command.
    run("/init form.rpt 1\n/newpage null\n" + std::string(2047, 'x') + "/newpage null\n"
        "/add A 0 0\n" + longValue + "\n/add\n");
    const RenderSnapshot& s = host.renders.at(0);
    // The 2047 x's fill one part, so the /newpage null after them is read as a line of its own and
    // starts page 1 after the page 0 before it.
    EXPECT_EQ(s.lastPageIndex, 1);
    // Inside a value the whole line is kept.
    const std::string& file = s.files.at(pageFile(1));
    EXPECT_NE(file.find("\t" + longValue + "~~\n"), std::string::npos);
}

TEST_F(JobRun, ValueStillOpenAtTheEndIsNotWritten) {
    putTemplate("form.rpt");
    run("/init form.rpt 1\n/newpage null\n/add A 0 0\nunfinished\n");
    EXPECT_TRUE(records(host.renders.at(0), 0).empty());
}

TEST_F(JobRun, ZeroByteEndsALinesContent) {
    putTemplate("form.rpt");
    static const char job[] = "/init form.rpt 1\n/newpage null\n/add A 0 0\nab\0cd\nef\n/add\n";
    // sizeof job - 1 keeps the zero byte that a string made from the bare literal would stop at.
    run(std::string(job, sizeof job - 1));
    // The bytes from the zero to the line end are lost along with that line's ~~, so ab and ef run
    // together.
    EXPECT_EQ(records(host.renders.at(0), 0).at(0).text, "abef~~");
}

// Commands are recognised in the first column only.
TEST_F(JobRun, IndentedCommandsAreNotCommands) {
    putTemplate("form.rpt");
    run("/init form.rpt 1\n/newpage null\n /newpage null\n\t/add A 0 0\nx\n/add B 0 0\n /add\n/add\n");
    const RenderSnapshot& s = host.renders.at(0);
    // The indented /newpage started nothing and the tab-led /add opened no value, so x is not
    // written; inside B's value the indented /add is text and only the bare /add closes it.
    EXPECT_EQ(s.lastPageIndex, 0);
    const auto recs = records(s, 0);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].fieldName, "B");
    EXPECT_EQ(recs[0].text, " /add~~");
}

TEST_F(JobRun, AddPictureWritesAPictureRecord) {
    putTemplate("form.rpt");
    run("/init form.rpt 1\n/newpage null\n/addpicture Logo logo.bmp 0 0 30 12.5\r\n");
    const auto recs = records(host.renders.at(0), 0);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].fieldName, "AddPictureLogo");
    EXPECT_EQ(recs[0].text, "AddPictureC:\\kmv\\tmp\\logo.bmp/30/12.5");
}

TEST_F(JobRun, EngineProblemsAreReportedAndTheRunGoesOn) {
    const JobOutcome out = run("/newpage null\n/init none.rpt 1\n/newpage null\n/newpage x.rpt\n");
    // The lines that cannot act raise messages instead of stopping the run, which ends Ran with no
    // page started.
    EXPECT_EQ(out.status, JobOutcome::Status::Ran);
    EXPECT_EQ(host.renders.at(0).lastPageIndex, -1);
    ASSERT_GE(sink.messages.size(), 2u);
    bool notCreated = false;
    for (const auto& m : sink.messages)
        if (m.text == "Quillo Object is Not Create" && m.title == "Error Message") notCreated = true;
    EXPECT_TRUE(notCreated);
}

TEST_F(JobRun, ConversionErrorStopsTheRunAtItsLine) {
    putTemplate("form.rpt");
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"/add A x 0\n", "'x' is not a valid floating point value"},
        {"/add A 1\n", "'' is not a valid floating point value"},
        {"/init form.rpt one\n", "'one' is not a valid integer value"},
        {"/picture p.bmp 12a\n", "'12a' is not a valid integer value"},
        {"/addpicture Logo logo.bmp 0 0 30 wide\n", "'wide' is not a valid floating point value"},
        {"/addpicture Logo  logo.bmp 0 0 30 1\n", "'logo.bmp' is not a valid floating point value"},
    };
    // Fields are split at every space: /add A 1 has an empty y, read as '', and two spaces after
    // Logo make the file name empty, so logo.bmp is read as the first number.
    for (const auto& c : cases) {
        host.renders.clear();
        sink.messages.clear();
        // The second /newpage null would start page 1 if the run went on past the bad line.
        const JobOutcome out = run("/init form.rpt 1\n/newpage null\n" + c.line + "/newpage null\n");
        EXPECT_EQ(out.status, JobOutcome::Status::Stopped) << c.line;
        EXPECT_EQ(out.error, c.message);
        EXPECT_TRUE(host.renders.empty()) << "nothing is shown after a conversion error";
        EXPECT_EQ(host.pages->lastPageIndex, 0) << "lines after the error do not run";
    }
}

// A template whose header does not convert stops the run like any
// conversion error; one that cannot be opened does not.
TEST_F(JobRun, InitOnATemplateWithABadHeaderStopsTheRun) {
    // The second header field must be an integer, so 10.5 stops the run at /init.
    putTemplate("bad.rpt", "0\t10.5\t20\n");
    const JobOutcome out = run("/init bad.rpt 1\n/newpage null\n");
    EXPECT_EQ(out.status, JobOutcome::Status::Stopped);
    EXPECT_EQ(out.error, "'10.5' is not a valid integer value");
}

TEST_F(JobRun, JobFileThatCannotBeReadIsReported) {
    std::filesystem::create_directories(drive.root() / "folder.job");
    // A missing file and a folder fail the same way, each with one message carrying the DOS path
    // given to RunJobFile.
    for (const char* name : {"none.txt", "folder.job"}) {
        sink.messages.clear();
        const std::string dosPath = std::string("c:\\") + name;
        const JobOutcome out = RunJobFile((drive.root() / name).string(), dosPath, host);
        EXPECT_EQ(out.status, JobOutcome::Status::CannotOpen) << name;
        EXPECT_TRUE(host.renders.empty());
        ASSERT_EQ(sink.messages.size(), 1u);
        EXPECT_EQ(sink.messages[0].title, "Debug Information");
        EXPECT_EQ(sink.messages[0].text, "Unable to open file : " + dosPath + ".");
        EXPECT_NE(host.pages, nullptr);  // the preview was replaced all the same
    }
}

TEST_F(JobRun, EachRunReplacesThePageStoreAndItsFiles) {
    putTemplate("form.rpt");
    run("/init form.rpt 1\n/newpage null\n/newpage null\n");
    // Taken before the second run replaces host.pages, whose tempBase pageFile reads.
    const std::string secondPageOfFirstRun = pageFile(1);
    ASSERT_TRUE(std::filesystem::exists(drive.root() / secondPageOfFirstRun));
    run("/init form.rpt 1\n/newpage null\n");
    EXPECT_EQ(host.pages->lastPageIndex, 0);
    // The new run's store replaced the old one, and the old one's page files went with it.
    EXPECT_FALSE(std::filesystem::exists(drive.root() / secondPageOfFirstRun));
    EXPECT_EQ(host.renders.size(), 2u);
}

}  // namespace
}  // namespace quillo::test
