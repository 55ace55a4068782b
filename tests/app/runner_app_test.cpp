// quillorun as a whole: the program flow through its windows, and the
// windowless runs of the built program with their outputs and exit statuses.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sstream>

#include "fonts.h"
#include "main_form.h"
#include "preview_form.h"
#include "test_application.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

// One line from (0,5) to (150,5) mm and one block named Name; the header's 10 and 10 are added to
// the coordinates, as the trace test below works out.
const char* kTemplate =
    "0\t10\t10\n"
    "LINE_INFO\t1\n0\t1\t0\t5\t150\t5\t\n"
    "LABEL_STRING\t0\n"
    "BLOCK_INFO\t1\n0\t0\t30\t150\t20\t0\t0\t0\t0\t10\t0\t0\tName\n";

// Embeds form.rpt, gives /init the mode, then one page per count whose Name is the Big5 text 王小明
// followed by the page number: pages = 2 gives 王小明1 and 王小明2.
std::string job(int mode, int pages) {
    std::string text = "/dtd form.rpt\r\n" + std::string(kTemplate) + "/dtd\r\n/init form.rpt " +
                       std::to_string(mode) + "\r\n";
    for (int i = 1; i <= pages; ++i)
        text += "/newpage null\r\n/add Name 0 0\r\n" + big5("王小明") + std::to_string(i) + "\r\n/add\r\n";
    return text;
}

QApplication& app() { return testApplication(); }

TEST(RunnerWindows, RunsTheJobShowsThePreviewAndPutsFilesBack) {
    // Creates the shared QApplication before any widget.
    app();
    TempDrive drive;
    RecordingSink sink;
    writeFile(drive.rpt() / "form.rpt", "the form that was there before");
    writeFile(drive.root() / "job.txt", job(1, 2));

    QString labels;
    std::vector<std::string> pagesWhileShown;
    QTimer poll;
    // The preview runs modally inside exec, so a 10 ms timer watches for it. It records the labels
    // and the root's files while the preview is up, stops itself so this happens once, and then
    // clicks Button1.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<TPreviewForm*>(QApplication::activeModalWidget());
        if (!preview) return;
        poll.stop();
        labels = preview->Label1->text() + " " + preview->Label2->text();
        pagesWhileShown = drive.files();
        QTest::mouseClick(preview->Button1, Qt::LeftButton);
    });
    poll.start(10);
    {
        TMainForm mainForm((drive.root() / "job.txt").string());
        mainForm.show();
        QApplication::exec();  // the main window closes after the job
        EXPECT_EQ(mainForm.outcome().status, JobOutcome::Status::Ran);
        // The labels read page 1 and, of 2 pages in all.
        EXPECT_EQ(labels, QStringLiteral("第1頁 共2頁"));
        // While the preview was up, the embedded template stood in its place.
        // Job, template, set-aside copy, two pages and the run's journal.
        EXPECT_EQ(pagesWhileShown.size(), 6u);
        EXPECT_EQ(readFile(drive.rpt() / "form.rpt"), "the form that was there before");
    }
    // The program's end removes the page data files.
    EXPECT_EQ(drive.files(), (std::vector<std::string>{"job.txt", "kmv/rpt/form.rpt"}));
    // No message reached the sink during the whole run.
    EXPECT_TRUE(sink.messages.empty());
}

// The built program, run with no window.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};

// Waits up to 120 s; a run that did not exit normally, such as a crash or kill, reports status -1,
// so it cannot pass as 0.
ProgramRun quillorun(const QStringList& args) {
    const QString binary = qEnvironmentVariable("QUILLO_BINARY_DIR") + "/runner/quillorun";
    QProcess process;
    process.start(binary, args);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

class WindowlessRun : public ::testing::Test {
protected:
    QString root() const { return QString::fromStdString(drive.root().string()); }
    // Every test writes its job to job.txt in the root and passes its full path.
    QString jobFile(const std::string& text) {
        writeFile(drive.root() / "job.txt", text);
        return QString::fromStdString((drive.root() / "job.txt").string());
    }
    TempDrive drive;
};

TEST_F(WindowlessRun, TraceOfThePrintAndScreenPasses) {
    const QString file = jobFile(job(1, 2));
    const ProgramRun print = quillorun({"--root", root(), "--trace", "-", file});
    ASSERT_EQ(print.status, 0) << print.err;
    std::istringstream lines(print.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(first, "sheet\t1\t1\t0\t600\t0\tc:\\kmv\\rpt\\form.rpt");
    // (0+10, 5+10) to (150+10, 5+10) mm at 600 dpi, black.
    EXPECT_EQ(second, "line\t236\t354\t3779\t354\t0\t1\t000000");
    // Each name character appears on a text line followed by a hex field; for 王 that field is
    // A4FD.
    EXPECT_NE(print.out.find("\t王\tA4FD\n"), std::string::npos);
    EXPECT_NE(print.out.find("sheet\t2\t2\t0\t600\t0\t"), std::string::npos);

    const ProgramRun screen = quillorun({"--root", root(), "--trace", "-", "--screen", file});
    ASSERT_EQ(screen.status, 0) << screen.err;
    // The screen pass traces at 114 dpi: 10 mm becomes 10·114/25.4 = 44, 15 mm becomes 67 and 160
    // mm becomes 718, and the line is red instead of black.
    EXPECT_EQ(screen.out.rfind("sheet\t1\t1\t0\t114\t1\t", 0), 0u);
    EXPECT_NE(screen.out.find("line\t44\t67\t718\t67\t0\t1\tFF0000\n"), std::string::npos);

    const ProgramRun dpi = quillorun({"--root", root(), "--trace", "-", "--dpi", "300", file});
    // --dpi 300 replaces the print pass's 600 in the first sheet line.
    EXPECT_EQ(dpi.out.rfind("sheet\t1\t1\t0\t300\t0\t", 0), 0u);
}

TEST_F(WindowlessRun, PngPagesAsThePreviewShowsThem) {
    const fs::path out = drive.root() / "png";
    const ProgramRun run = quillorun({"--root", root(), "--png", QString::fromStdString(out.string()), jobFile(job(1, 2))});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"page-1.png", "page-2.png"}) {
        QImage image(QString::fromStdString((out / name).string()));
        // Each page image must be 1633 by 1633 pixels, and a two-page job gives exactly two
        // images.
        EXPECT_EQ(image.size(), QSize(1633, 1633)) << name;
    }
    EXPECT_FALSE(fs::exists(out / "page-3.png"));
}

TEST_F(WindowlessRun, ExitStatusesTellWhatHappened) {
    writeFile(drive.root() / "plain-file", "x");
    const QString good = jobFile(job(1, 1));
    struct Case {
        QStringList args;
        int status;
    } cases[] = {
        {{"--root", root(), "--trace", "-", good}, 0},
        {{"--root", root(), "--trace", "-", root() + "/no-such.job"}, 1},
        {{"--root", root(), "--trace", "-", "--bogus", good}, 2},
        {{"--root", root(), "--png", root() + "/plain-file/sub", good}, 3},
        {{"--root", root(), "--trace", root() + "/plain-file/x.trace", good}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(quillorun(c.args).status, c.status) << c.args.join(' ').toStdString();

    // A conversion error stops the run: status 1, the error named.
    const ProgramRun stopped = quillorun({"--root", root(), "--trace", "-", jobFile("/init form.rpt x\r\n")});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.err.find("'x' is not a valid integer value"), std::string::npos);
}

TEST_F(WindowlessRun, AJobOfAnotherModeShowsAndPrintsNothing) {
    // With /init mode 2 the test expects success and no trace output at all, unlike mode 1 above.
    const ProgramRun run = quillorun({"--root", root(), "--trace", "-", jobFile(job(2, 2))});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace quillo::test
