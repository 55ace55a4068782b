// What a job carries: embedded templates and pictures, the files they set
// aside, and names that would leave their folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "job_host_double.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

const std::string kEmbedded = "1\t0\t0\r\nLINE_INFO\t0\r\nLABEL_STRING\t0\r\nBLOCK_INFO\t0\r\n";

// Every file of the drive except the job file itself.
std::map<std::string, std::string> driveFiles(const TempDrive& drive) {
    std::map<std::string, std::string> out;
    for (const std::string& f : drive.files())
        if (f != "job.txt") out[f] = readFile(drive.root() / f);
    return out;
}

TEST_F(JobRun, EmbeddedTemplateIsCopiedByteForByteAndRemovedAfterwards) {
    const JobOutcome out = run("/dtd emb.rpt\r\n" + kEmbedded + "/add not a command\r\n/dtd\r\n"
                               "/init emb.rpt 1\r\n/newpage null\r\n");
    EXPECT_EQ(out.status, JobOutcome::Status::Ran);
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/rpt/emb.rpt"), kEmbedded + "/add not a command\r\n");
    EXPECT_EQ(s.lastPageIndex, 0);
    EXPECT_FALSE(fs::exists(drive.rpt() / "emb.rpt"));
}

TEST_F(JobRun, PictureBytesAreTakenRawWhateverTheyHold) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7 % 256);
    bytes.replace(100, 6, "\n/dtd\n");
    bytes.replace(2040, 20, "\n/newpage null\r\n/add");
    bytes[4999] = 'x';  // no line end: the next line starts right after it
    putTemplate("form.rpt");
    const JobOutcome out = run("/picture logo.bmp 5000\n" + bytes + "/init form.rpt 1\n");
    EXPECT_EQ(out.status, JobOutcome::Status::Ran);
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/tmp/logo.bmp"), bytes);
    EXPECT_EQ(s.drawMode, 1);                // the line after the bytes ran
    EXPECT_EQ(s.lastPageIndex, -1);          // nothing of the bytes ran
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(fs::exists(drive.tmp() / "logo.bmp"));
}

TEST_F(JobRun, PictureOfSizeZeroOrLessIsEmptyAndAShortJobEndsTheCopy) {
    putTemplate("form.rpt");
    run("/picture a.gif 0\n/picture b.gif -5\n/init form.rpt 1\n/picture c.gif 100\nonly this");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/tmp/a.gif"), "");
    EXPECT_EQ(s.files.at("kmv/tmp/b.gif"), "");
    EXPECT_EQ(s.drawMode, 1);                // the line after an empty picture runs
    EXPECT_EQ(s.files.at("kmv/tmp/c.gif"), "only this");
}

// Files of the same name are set aside for the run and back afterwards, in
// both folders.
TEST_F(JobRun, SetAsideFilesComeBackInBothFolders) {
    writeFile(drive.rpt() / "form1.rpt", "original template");
    writeFile(drive.tmp() / "logo.bmp", "original picture");
    const auto before = driveFiles(drive);
    run("/dtd form1.rpt\n" + kEmbedded + "/dtd\n/picture logo.bmp 3\nNEW/init form1.rpt 1\n/newpage null\n");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/rpt/form1.rpt"), kEmbedded);
    EXPECT_EQ(s.files.at("kmv/tmp/logo.bmp"), "NEW");
    int setAside = 0;
    for (const auto& [name, bytes] : s.files) {
        if (name.rfind("kmv/rpt/form1.rpt.", 0) == 0) {
            EXPECT_EQ(bytes, "original template");
            ++setAside;
        }
        if (name.rfind("kmv/tmp/logo.bmp.", 0) == 0) {
            EXPECT_EQ(bytes, "original picture");
            ++setAside;
        }
    }
    EXPECT_EQ(setAside, 2);
    host.pages.reset();
    EXPECT_EQ(driveFiles(drive), before);
}

// The set-aside number: the generator seeded with the time in seconds.
int setAsideNumberAt(std::time_t t) {
    std::srand(static_cast<unsigned>(t));
    return std::rand() % 10000;
}

TEST_F(JobRun, ASetAsideNameThatExistsIsNeverOverwritten) {
    writeFile(drive.rpt() / "form1.rpt", "original");
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now - 1; t <= now + 5; ++t)
        writeFile(drive.rpt() / ("form1.rpt." + std::to_string(setAsideNumberAt(t))), "decoy");
    const auto before = driveFiles(drive);
    run("/dtd form1.rpt\n" + kEmbedded + "/dtd\n");
    EXPECT_EQ(host.renders.at(0).files.at("kmv/rpt/form1.rpt"), kEmbedded);
    host.pages.reset();
    EXPECT_EQ(driveFiles(drive), before);
}

TEST_F(JobRun, EmbeddingTheSameNameTwiceLeavesTheOriginalBack) {
    writeFile(drive.rpt() / "form1.rpt", "original");
    writeFile(drive.tmp() / "p.bmp", "picture");
    const auto before = driveFiles(drive);
    run("/dtd form1.rpt\nfirst\n/dtd\n/dtd form1.rpt\nsecond\n/dtd\n"
        "/picture p.bmp 1\n1/picture p.bmp 1\n2");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/rpt/form1.rpt"), "second\n");
    EXPECT_EQ(s.files.at("kmv/tmp/p.bmp"), "2");
    host.pages.reset();
    EXPECT_EQ(driveFiles(drive), before);
}

// A job that ends inside an embedded template, and one stopped by a
// conversion error, still put everything back.
TEST_F(JobRun, RestoreAfterUnclosedTemplateAndAfterAConversionError) {
    const std::string jobs[] = {
        "/dtd form1.rpt\n" + kEmbedded,
        "/dtd form1.rpt\n" + kEmbedded + "/dtd\n/picture logo.bmp 1\nX/add F 1 nope\n",
    };
    for (const std::string& job : jobs) {
        writeFile(drive.rpt() / "form1.rpt", "original");
        writeFile(drive.tmp() / "logo.bmp", "logo");
        const auto before = driveFiles(drive);
        run(job);
        host.pages.reset();
        EXPECT_EQ(driveFiles(drive), before) << job;
    }
}

TEST_F(JobRun, RestoreBringsBackASetAsideFileWhoseCopyVanished) {
    writeFile(drive.rpt() / "form1.rpt", "original");
    const auto before = driveFiles(drive);
    host.duringRender = [this] { fs::remove(drive.rpt() / "form1.rpt"); };
    run("/dtd form1.rpt\nx\n/dtd\n");
    host.pages.reset();
    EXPECT_EQ(driveFiles(drive), before);
}

TEST_F(JobRun, CaseOfAnEmbeddedNameDoesNotMatter) {
    writeFile(drive.rpt() / "Form1.RPT", "original");
    const auto before = driveFiles(drive);
    run("/dtd form1.rpt\nembedded\n/dtd\n");
    EXPECT_EQ(host.renders.at(0).files.at("kmv/rpt/Form1.RPT"), "embedded\n");
    host.pages.reset();
    EXPECT_EQ(driveFiles(drive), before);
}

// Names that would leave their folder are refused: nothing is written, read
// or deleted outside it, and the job goes on.
TEST_F(JobRun, NamesThatLeaveTheirFolderAreRefused) {
    putTemplate("form.rpt");
    writeFile(drive.root() / "victim.rpt", "keep me");
    writeFile(drive.root() / "kmv" / "victim.bmp", "keep me too");
    const std::string names[] = {"..\\victim.rpt", "../victim.rpt", "..", ".", "sub\\x.rpt",
                                 "/tmp/x.rpt", "c:\\victim.rpt", "c:victim.rpt",
                                 "..\\..\\kmv\\victim.bmp"};
    for (const std::string& name : names) {
        sink.messages.clear();
        const auto before = driveFiles(drive);
        const JobOutcome out = run(
            "/dtd " + name + "\n0\t0\t0\n/newpage null\n/dtd\n"   // refused: its lines pass by
            "/picture " + name + " 9\n/init x 1\n"                  // refused: its bytes pass by
            "/init form.rpt 1\n/newpage null\n"
            "/newpage " + name + "\n"
            "/init " + name + " 1\n"
            "/addpicture Logo " + name + " 0 0 1 1\n");
        EXPECT_EQ(out.status, JobOutcome::Status::Ran) << name;
        const RenderSnapshot& s = host.renders.back();
        EXPECT_EQ(s.lastPageIndex, 0) << name;       // the refused /newpage starts nothing
        EXPECT_EQ(s.drawMode, 1) << name;
        EXPECT_TRUE(records(s, 0).empty()) << name;  // no picture record
        int refusals = 0;
        for (const auto& m : sink.messages)
            if (m.text.find("refused") != std::string::npos) ++refusals;
        EXPECT_EQ(refusals, 5) << name;
        // Nothing else spoke: the refused template's lines and the refused
        // picture's bytes ran no command.
        EXPECT_EQ(sink.messages.size(), 5u) << name;
        host.pages.reset();
        EXPECT_EQ(driveFiles(drive), before) << name;
        EXPECT_FALSE(fs::exists("/tmp/x.rpt"));
    }
}

TEST_F(JobRun, Big5NamesWithABackslashByteAreAccepted) {
    const std::string name = big5("許功蓋.rpt");
    run("/dtd " + name + "\n" + kEmbedded + "/dtd\n/init " + name + " 1\n/newpage " + name + "\n");
    const RenderSnapshot& s = host.renders.at(0);
    EXPECT_EQ(s.files.at("kmv/rpt/許功蓋.rpt"), kEmbedded);
    EXPECT_EQ(s.lastPageIndex, 0);
    EXPECT_EQ(headerLine(s, 0), "c:\\Kmv\\Rpt\\" + name);
}

}  // namespace
}  // namespace quillo::test
