// Bad job files never crash or hang the runner, and never leave files
// behind that were not there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "job_host_double.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

// A fixed seed makes each junk string the same on every run, one random byte per position.
std::string junk(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out;
    for (std::size_t i = 0; i < size; ++i) out += static_cast<char>(random() & 0xFF);
    return out;
}

// Junk in which command words turn up at line starts.
std::string commandJunk(unsigned seed) {
    static const char* words[] = {"/dtd ", "/picture ", "/addpicture ", "/init ", "/add ", "/newpage ",
                                  "/newpage null", "..\\", "\r\n", "\n", "1", " -7 ", "form.rpt", "\0"};
    std::mt19937 random(seed);
    std::string out;
    for (int i = 0; i < 3000; ++i) {
        // About one pick in four starts a new line, so command words often land in the first
        // column where they count.
        if (random() % 4 == 0) out += '\n';
        out += words[random() % std::size(words)];
    }
    return out;
}

TEST_F(JobRun, BadJobFilesEndCleanly) {
    putTemplate("form.rpt");
    putTemplate("garbage.rpt", junk(4000, 7));
    // A line count at the int limit with far fewer lines, and numbers past the double range, nan
    // and inf.
    putTemplate("numbers.rpt", "0\t0\t0\nLINE_INFO\t2147483647\n1e999999 -1e999999 nan inf\n");
    // keep.rpt is embedded over by the truncated /dtd case and must be back unchanged.
    writeFile(drive.rpt() / "keep.rpt", "keep");
    const std::string line100k(100 * 1024, 'q');
    const struct {
        const char* what;
        std::string job;
    } cases[] = {
        {"truncated /add line", "/init form.rpt 1\n/newpage null\n/add A 0"},
        {"truncated picture", "/picture p.bmp 99999999\nshort"},
        {"picture size at the int limit", "/picture p.bmp 2147483647\nx"},
        {"ends inside a template", "/dtd keep.rpt\n0\t0"},
        {"garbage template", "/init garbage.rpt 1\n/newpage null\n/add A 0 0\nv\n/add\n"},
        {"garbage numbers in a template", "/init numbers.rpt 1\n/newpage null\n"},
        {"100 kB line outside a value", "/init form.rpt 1\n/newpage null\n" + line100k + "\n"},
        {"100 kB line inside a value", "/init form.rpt 1\n/newpage null\n/add A 0 0\n" + line100k + "\n/add\n"},
        {"100 kB template name", "/dtd " + line100k + "\nx\n/dtd\n/newpage " + line100k + "\n"},
        {"binary junk", junk(64 * 1024, 1)},
        {"binary junk with line ends", junk(64 * 1024, 2) + "\n" + junk(300, 3)},
        {"command junk", commandJunk(4)},
        {"command junk again", commandJunk(5)},
        {"lone /add", "/add\n"},
        {"empty file", ""},
        {"only line ends", std::string(5000, '\n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.renders.clear();
        const JobOutcome out = run(c.job);
        // Ran and Stopped both pass; the job file itself must always open.
        EXPECT_NE(out.status, JobOutcome::Status::CannotOpen);
        // Dropping the store is what deletes page files and brings back files set aside, so the
        // check of the drive comes after.
        host.pages.reset();
        // What was there is there, unchanged; nothing set aside is left over.
        EXPECT_EQ(readFile(drive.rpt() / "keep.rpt"), "keep");
        for (const std::string& f : drive.files()) {
            // Only the files the test put there, plus the -1 page files that no pass deletes, may
            // remain.
            const bool known = f == "job.txt" || f == "kmv/rpt/form.rpt" || f == "kmv/rpt/garbage.rpt" ||
                               f == "kmv/rpt/numbers.rpt" || f == "kmv/rpt/keep.rpt" ||
                               f.ends_with("-1.rpt");  // records written before any page
            EXPECT_TRUE(known) << f;
            // Removed so that the next case starts from the same set of files.
            if (f.ends_with("-1.rpt")) fs::remove(drive.root() / f);
        }
    }
}

}  // namespace
}  // namespace quillo::test
