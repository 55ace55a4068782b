// Runs killed at the worst moments lose no file that existed before them:
// the next start (or --recover) puts back what they had set aside.

#include <gtest/gtest.h>

#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

const std::string kForm = "0\t10\t10\r\nLINE_INFO\t0\r\nLABEL_STRING\t0\r\nBLOCK_INFO\t1\r\n"
                          "0\t0\t0\t50\t10\t0\t0\t0\t0\t5\t0\t0\tName\r\n";

QString quillorunPath() { return qEnvironmentVariable("QUILLO_BINARY_DIR") + "/runner/quillorun"; }

// Polls every 20 ms for up to 30 s and returns false on timeout, so an ASSERT fails instead of the
// test hanging.
bool waitFor(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        QThread::msleep(20);
    }
    return false;
}

// True when some entry's name starts with prefix and ends with suffix; the size check keeps
// compare within the name, and the empty default suffix matches any name.
bool anyFile(const fs::path& folder, const std::string& prefix, const std::string& suffix = "") {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}

class KilledRun : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(drive.rpt() / "form.rpt", "the form that was there before");
        writeFile(drive.tmp() / "p.bmp", "the picture that was there before");
        // The job is read from a FIFO, so quillorun blocks partway through whatever part the test
        // has written and can be killed at a chosen point.
        fifo = drive.root() / "job.fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    }

    QString root() const { return QString::fromStdString(drive.root().string()); }

    // Starts quillorun on the pipe and writes the first part of a job into it.
    void startAndFeed(const QStringList& options, const std::string& part) {
        run.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        run.start(quillorunPath(), QStringList{"--root", root()} + options + QStringList{QString::fromStdString(fifo.string())});
        ASSERT_TRUE(run.waitForStarted());
        writer = ::open(fifo.c_str(), O_WRONLY);  // returns once quillorun opened the job
        ASSERT_GE(writer, 0);
        // The writer end stays open, so quillorun never reads end of file and keeps waiting for
        // the rest of the job.
        ASSERT_EQ(::write(writer, part.data(), part.size()), static_cast<ssize_t>(part.size()));
    }

    void kill() {
        run.kill();  // SIGKILL
        run.waitForFinished();
        // The writer is closed only after the process is gone, so the run cannot see end of file
        // before the kill.
        if (writer >= 0) ::close(writer);
        writer = -1;
    }

    void expectEverythingBack() {
        EXPECT_EQ(readFile(drive.rpt() / "form.rpt"), "the form that was there before");
        EXPECT_EQ(readFile(drive.tmp() / "p.bmp"), "the picture that was there before");
        EXPECT_FALSE(anyFile(drive.rpt(), "form.rpt."));
        EXPECT_FALSE(anyFile(drive.tmp(), "p.bmp."));
        // Recovery deletes a dead run's journal, so none may remain in tmp.
        EXPECT_FALSE(anyFile(drive.tmp(), "quillo-", ".journal"));
    }

    // Starts a second quillorun with the given arguments, expects exit 0, and returns its standard
    // error, where the recovery lines such as "restored" are written.
    std::string recover(const QStringList& arguments) {
        QProcess next;
        next.start(quillorunPath(), QStringList{"--root", root()} + arguments);
        next.waitForFinished(60000);
        EXPECT_EQ(next.exitCode(), 0);
        return next.readAllStandardError().toStdString();
    }

    TempDrive drive;
    fs::path fifo;
    QProcess run;
    int writer = -1;
};

TEST_F(KilledRun, DuringAnEmbeddedTemplate) {
    // The 3-byte picture "new" is complete, then the template is cut off after its first line, so
    // the run waits inside the template with form.rpt already set aside.
    startAndFeed({"--trace", "-"}, "/picture p.bmp 3\r\nnew/dtd form.rpt\r\n0\t10\t10\r\n");
    // The original is set aside and the job's copy stands under its name.
    ASSERT_TRUE(waitFor([&] { return anyFile(drive.rpt(), "form.rpt.") && fs::exists(drive.rpt() / "form.rpt"); }));
    kill();
    const std::string said = recover({"--recover"});
    EXPECT_NE(said.find("restored"), std::string::npos) << said;
    expectEverythingBack();
}

TEST_F(KilledRun, DuringAPicture) {
    // The picture claims 5000 bytes but only 100 arrive, so the run waits mid-picture with p.bmp
    // set aside.
    startAndFeed({"--trace", "-"}, "/picture p.bmp 5000\r\n" + std::string(100, 'x'));
    ASSERT_TRUE(waitFor([&] { return anyFile(drive.tmp(), "p.bmp."); }));
    kill();
    // The next ordinary start puts things back before it runs its own job.
    writeFile(drive.root() / "other.job", "a job with nothing to do\r\n");
    // Not --recover: an ordinary run on another job must put the dead run's files back first.
    const std::string said = recover({"--trace", "-", QString::fromStdString((drive.root() / "other.job").string())});
    EXPECT_NE(said.find("restored"), std::string::npos) << said;
    expectEverythingBack();
}

TEST_F(KilledRun, DuringThePreview) {
    const std::string job = "/dtd form.rpt\r\n" + kForm + "/dtd\r\n/picture p.bmp 3\r\nnew" +
                            "/init form.rpt 1\r\n/newpage null\r\n/add Name 0 0\r\nA\r\n/add\r\n";
    writeFile(drive.root() / "preview.job", job);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no --trace or --png the windowed preview comes up, here on the offscreen platform.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.start(quillorunPath(), {"--root", root(), QString::fromStdString((drive.root() / "preview.job").string())});
    ASSERT_TRUE(run.waitForStarted());
    // The preview is up once the page file is written and the job's picture stands.
    ASSERT_TRUE(waitFor([&] {
        return readFile(drive.tmp() / "p.bmp") == "new" && anyFile(drive.tmp(), "", "0.rpt");
    }));
    QThread::msleep(200);
    kill();
    const std::string said = recover({"--recover"});
    EXPECT_NE(said.find("restored"), std::string::npos) << said;
    expectEverythingBack();
}

}  // namespace
}  // namespace quillo::test
