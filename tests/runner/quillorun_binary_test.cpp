// The built quillorun program: its exit status, and a drive given by --root
// left as it was found.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

// exitCode stays -1 when the program timed out or did not end normally, so a test expecting 0, 1
// or 2 then fails.
struct Result {
    int exitCode = -1;
    std::string standardError;
};

class QuillorunBinary : public ::testing::Test {
protected:
    // The folder comes from QUILLO_BINARY_DIR; a failed ASSERT here stops the test before it runs.
    void SetUp() override {
        const char* dir = std::getenv("QUILLO_BINARY_DIR");
        ASSERT_NE(dir, nullptr) << "QUILLO_BINARY_DIR names the build folder (CTest sets it)";
        binary = fs::path(dir) / "runner" / "quillorun";
        ASSERT_TRUE(fs::exists(binary)) << binary << " is not built";
    }
    // Runs the program with the offscreen Qt platform, so no display is needed. HOME points at the
    // temporary drive. QUILLO_DRIVE_C is removed so a value from the test's own environment does
    // not reach the program.
    Result quillorun(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", QString::fromStdString(drive.root().string()));
        env.remove("QUILLO_DRIVE_C");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(binary.string()), args);
        Result r;
        // After 60 seconds the process is killed and reaped; the test is marked failed and returns
        // exitCode -1 with empty standard error.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "quillorun did not end";
            return r;
        }
        // A crash is not a normal exit, so it leaves exitCode at -1 instead of reporting whatever
        // code Qt gives.
        if (p.exitStatus() == QProcess::NormalExit) r.exitCode = p.exitCode();
        r.standardError = p.readAllStandardError().toStdString();
        return r;
    }
    QString root() const { return QString::fromStdString(drive.root().string()); }
    // With an output option the program runs with no window: messages go to
    // standard error instead of waiting for a click.
    QStringList headless() const { return {"--png", QString::fromStdString((drive.root() / "png").string()), "--root", root()}; }
    // Every call writes the same root/job.txt, so a later call replaces the earlier job.
    QString job(const std::string& bytes) {
        writeFile(drive.root() / "job.txt", bytes);
        return QString::fromStdString((drive.root() / "job.txt").string());
    }

    TempDrive drive;
    fs::path binary;
};

// A small template with CRLF line ends, used both as /dtd body inside a job and as the contents of
// a form file.
const std::string kTemplate = "0\t10\t20\r\nLINE_INFO\t0\r\nLABEL_STRING\t0\r\nBLOCK_INFO\t0\r\n";

TEST_F(QuillorunBinary, JobThatRanExitsZeroAndPutsEverythingBack) {
    writeFile(drive.rpt() / "form1.rpt", "original");
    const QString path = job("/dtd form1.rpt\r\n" + kTemplate + "/dtd\r\n/init form1.rpt 2\r\n"
                             "/newpage null\r\n");
    const Result r = quillorun(headless() << path);
    EXPECT_EQ(r.exitCode, 0) << r.standardError;
    EXPECT_EQ(readFile(drive.rpt() / "form1.rpt"), "original");
    EXPECT_EQ(drive.files(), (std::vector<std::string>{"job.txt", "kmv/rpt/form1.rpt"}));
}

TEST_F(QuillorunBinary, DosJobPathIsMappedOnTheRoot) {
    writeFile(drive.rpt() / "form.rpt", kTemplate);
    job("/init form.rpt 2\n");
    const Result r = quillorun(headless() << "\"C:\\JOB.TXT\"");
    EXPECT_EQ(r.exitCode, 0) << r.standardError;
}

// A job path that does not exist gives exit 1 and the open-failure message on standard error.
TEST_F(QuillorunBinary, JobFileThatCannotBeOpenedExitsOne) {
    const Result r = quillorun(headless() << root() + "/missing.txt");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.standardError.find("Unable to open file : "), std::string::npos) << r.standardError;
}

// The second job line holds 'x' where a number belongs. The run fails with exit 1, yet p.bmp,
// which the job wrote over, is put back, and no extra file is left.
TEST_F(QuillorunBinary, ConversionErrorExitsOneAndRestores) {
    writeFile(drive.tmp() / "p.bmp", "original");
    const QString path = job("/picture p.bmp 3\nnew/add A x 0\n");
    const Result r = quillorun(headless() << path);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.standardError.find("'x' is not a valid floating point value"), std::string::npos)
        << r.standardError;
    EXPECT_EQ(readFile(drive.tmp() / "p.bmp"), "original");
    EXPECT_EQ(drive.files(), (std::vector<std::string>{"job.txt", "kmv/tmp/p.bmp"}));
}

// The three cases are an unknown option, --root with no value, and --dpi 1. Each must exit 2 with
// some text on standard error.
TEST_F(QuillorunBinary, UsageErrorExitsTwo) {
    const QString path = job("/init form.rpt 2\n");
    for (const QStringList& args : {QStringList{"--bogus", path}, QStringList{path, "--root"},
                                    QStringList{"--dpi", "1", path}}) {
        const Result r = quillorun(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(r.standardError.empty());
    }
}

}  // namespace
}  // namespace quillo::test
