// The command line of quillorun: the job path and the options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "job_host_double.h"

namespace quillo::test {
namespace {

using Words = std::vector<std::string>;

// Each case traces one rule: the words are joined with single spaces, then one quote is taken off
// the start and one off the end, each only if present; so a path quoted twice keeps one quote at
// each end, and a lone quote or an empty list gives the empty path.
TEST(JobPathFromWords, OneQuoteOffEachEndAndWordsJoined) {
    const struct {
        Words words;
        std::string path;
    } cases[] = {
        {{"C:\\jobs\\a.txt"}, "C:\\jobs\\a.txt"},
        {{"\"C:\\jobs\\a.txt\""}, "C:\\jobs\\a.txt"},
        {{"\"\"C:\\jobs\\a.txt\"\""}, "\"C:\\jobs\\a.txt\""},   // quoted twice keeps the inner quotes
        {{"\"C:\\my", "jobs\\a.txt\""}, "C:\\my jobs\\a.txt"},   // several words are one path
        {{"C:\\my", "jobs\\a.txt"}, "C:\\my jobs\\a.txt"},
        {{"\"start-only"}, "start-only"},
        {{"end-only\""}, "end-only"},
        {{"\""}, ""},
        {{"\"\""}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(jobPathFromWords(c.words), c.path);
}

TEST_F(JobRun, QuotedAndBarePathsReadTheSameFile) {
    putTemplate("form.rpt");
    const std::string path = (drive.root() / "my job.txt").string();
    writeFile(path, "/init form.rpt 1\n/newpage null\n");
    // Splitting at the first space and quoting only the outer ends gives the two words a shell
    // would pass for a quoted path with a space in it.
    const std::string half = path.substr(0, path.find(' '));
    const std::string rest = path.substr(path.find(' ') + 1);
    for (const Words& words : {Words{path}, Words{"\"" + path + "\""}, Words{"\"" + half, rest + "\""}}) {
        // Cleared on each pass so that renders[0] is this pass's render.
        host.renders.clear();
        const std::string jobPath = jobPathFromWords(words);
        EXPECT_EQ(RunJobFile(jobPath, jobPath, host).status, JobOutcome::Status::Ran);
        ASSERT_EQ(host.renders.size(), 1u);
        EXPECT_EQ(host.renders[0].lastPageIndex, 0);
    }
    // The twice-quoted path keeps its inner quotes, names no file, and so cannot be opened.
    const std::string twice = jobPathFromWords({"\"\"" + path + "\"\""});
    EXPECT_EQ(RunJobFile(twice, twice, host).status, JobOutcome::Status::CannotOpen);
}

TEST(ParseCommandLine, OptionsAndJobPath) {
    std::string error;
    auto o = parseCommandLine({"--root", "/srv/c", "--pdf", "out.pdf", "--dpi", "300", "--screen",
                               "\"c:\\my", "job.txt\""},
                              error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->root, "/srv/c");
    EXPECT_EQ(o->pdfFile, "out.pdf");
    EXPECT_EQ(o->dpi, 300);
    EXPECT_TRUE(o->screen);
    EXPECT_TRUE(o->headless());
    EXPECT_EQ(o->jobPath, "c:\\my job.txt");

    // A bare job path is not headless and gets the default of 600 dpi.
    o = parseCommandLine({"job.txt"}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless());
    EXPECT_EQ(o->dpi, 600);

    // No words at all still parse, with an empty job path.
    o = parseCommandLine({}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->jobPath.empty());
}

TEST(ParseCommandLine, UsageErrors) {
    const Words cases[] = {
        {"--bogus", "job.txt"},
        {"job.txt", "--root"},
        {"--dpi", "10", "job.txt"},
        {"--dpi", "abc", "job.txt"},
        {"--dpi", "99999999999999999999", "job.txt"},
        {"--screen", "job.txt"},
        {"--png"},
    };
    for (const Words& args : cases) {
        std::string error;
        // args[0] names the failing case in the message.
        EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace quillo::test
