// Runs started together (as a calling application may start them) keep
// their pages apart and never lose or mix the files that were there before.

#include <gtest/gtest.h>

#include <QProcess>

#include <memory>
#include <vector>

#include "test_support.h"

namespace quillo::test {
namespace {

// Eight quillorun processes are started before any is waited on, all writing the same template and
// picture names into one root, so they contend for the unpack lock; each must still draw only its
// own template and values and leave the earlier files as they were.
TEST(ConcurrentRuns, EightRunsGiveEightCorrectOutputs) {
    TempDrive drive;
    writeFile(drive.rpt() / "shared.rpt", "the form that was there before");
    writeFile(drive.tmp() / "logo.bmp", "the picture that was there before");

    const QString binary = qEnvironmentVariable("QUILLO_BINARY_DIR") + "/runner/quillorun";
    const QString root = QString::fromStdString(drive.root().string());
    constexpr int kRuns = 8;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        // Every run embeds the same template and picture names with its own content.
        const std::string form = "0\t" + std::to_string(i) + "\t0\r\nLINE_INFO\t0\r\nLABEL_STRING\t0\r\n"
                                 "BLOCK_INFO\t1\r\n0\t0\t0\t100\t10\t0\t0\t0\t0\t5\t0\t0\tName\r\n";
        std::string job = "/dtd shared.rpt\r\n" + form + "/dtd\r\n/picture logo.bmp 5\r\nrun_" +
                          std::to_string(i) + "/init shared.rpt 1\r\n";
        for (int page = 0; page < 3; ++page)
            job += "/newpage null\r\n/add Name 0 0\r\nR" + std::to_string(i) + "P" + std::to_string(page) + "\r\n/add\r\n";
        const auto jobPath = drive.root() / ("job" + std::to_string(i) + ".txt");
        writeFile(jobPath, job);
        auto run = std::make_unique<QProcess>();
        // Each run writes its trace to its own file, so the outputs can be told apart after all of
        // them finish.
        run->start(binary, {"--root", root, "--trace", root + "/trace" + QString::number(i),
                            QString::fromStdString(jobPath.string())});
        runs.push_back(std::move(run));
    }
    for (int i = 0; i < kRuns; ++i) {
        ASSERT_TRUE(runs[i]->waitForFinished(120000));
        EXPECT_EQ(runs[i]->exitCode(), 0) << runs[i]->readAllStandardError().toStdString();
        const std::string trace = readFile(drive.root() / ("trace" + std::to_string(i)));
        // Three sheets, each on this run's own template (its x offset is i mm)
        // and with this run's own values.
        std::string expected;
        for (int page = 0; page < 3; ++page) {
            expected = "R" + std::to_string(i) + "P" + std::to_string(page);
            std::string drawn;
            // A sheet's text is the slice from its header line up to the next header, or to the
            // end for the last sheet.
            std::size_t at = trace.find("sheet\t" + std::to_string(page + 1) + "\t");
            ASSERT_NE(at, std::string::npos) << i;
            const std::size_t end = trace.find("sheet\t", at + 1);
            const std::string sheet = trace.substr(at, end == std::string::npos ? std::string::npos : end - at);
            // The eighth tab-separated field of each text line is the drawn string; joined across
            // the sheet, these must give exactly this run's value for this page, e.g. R3P1 on run
            // 3's second sheet.
            for (std::size_t t = sheet.find("\ntext\t"); t != std::string::npos; t = sheet.find("\ntext\t", t + 1)) {
                std::size_t field = t + 1;
                for (int f = 0; f < 7; ++f) field = sheet.find('\t', field) + 1;
                drawn += sheet.substr(field, sheet.find('\t', field) - field);
            }
            EXPECT_EQ(drawn, expected) << "run " << i;
            // i mm at 600 dpi is 600·i·10/254, truncated: run 3 gives 18000/254 = 70, so some text
            // line must start at x 70.
            const int x = 600 * i * 10 / 254;  // the run's own x offset at 600 dpi
            EXPECT_NE(sheet.find("\ntext\t" + std::to_string(x) + "\t"), std::string::npos) << sheet;
        }
    }
    EXPECT_EQ(readFile(drive.rpt() / "shared.rpt"), "the form that was there before");
    EXPECT_EQ(readFile(drive.tmp() / "logo.bmp"), "the picture that was there before");
    // Besides the earlier files, only the jobs and traces may remain: no set-aside copy, journal
    // or page file.
    std::vector<std::string> expectedFiles{"kmv/rpt/shared.rpt", "kmv/tmp/logo.bmp"};
    for (int i = 0; i < kRuns; ++i) {
        expectedFiles.push_back("job" + std::to_string(i) + ".txt");
        expectedFiles.push_back("trace" + std::to_string(i));
    }
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(drive.files(), expectedFiles);
}

}  // namespace
}  // namespace quillo::test
