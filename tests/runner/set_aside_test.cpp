// The ledger of files a job writes over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "set_aside.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo::test {
namespace {

std::string onlyOtherName(const fs::path& folder, const std::string& except) {
    std::string found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != except) found = e.path().filename().string();
    return found;
}

// A job may write over the set-aside name of its own earlier file; putting
// back in reverse order brings every file home.
TEST(SetAsideLedger, WritingOverASetAsideNameIsUndoneToo) {
    TempDrive drive;
    const fs::path a = drive.rpt() / "form1.rpt";
    writeFile(a, "original");
    SetAsideLedger ledger;
    ASSERT_TRUE(ledger.setAside(a.string()));
    writeFile(a, "job copy");
    const std::string aside = onlyOtherName(drive.rpt(), "form1.rpt");
    ASSERT_EQ(aside.rfind("form1.rpt.", 0), 0u);
    const fs::path b = drive.rpt() / aside;
    ASSERT_TRUE(ledger.setAside(b.string()));
    writeFile(b, "second job copy");
    ledger.restore();
    EXPECT_EQ(drive.files(), std::vector<std::string>{"kmv/rpt/form1.rpt"});
    EXPECT_EQ(readFile(a), "original");
}

// A link at the path is moved aside itself; what it points to is untouched.
TEST(SetAsideLedger, ALinkIsMovedNotFollowed) {
    TempDrive drive;
    const fs::path target = drive.root() / "outside.txt";
    writeFile(target, "outside");
    const fs::path link = drive.tmp() / "p.bmp";
    fs::create_symlink(target, link);
    {
        SetAsideLedger ledger;
        ASSERT_TRUE(ledger.setAside(link.string()));
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
        writeFile(link, "job bytes");
        EXPECT_EQ(readFile(target), "outside");
    }  // the ledger puts back when it ends
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(target), "outside");
    EXPECT_EQ(fs::read_symlink(link), target);
    EXPECT_EQ(std::distance(fs::directory_iterator(drive.tmp()), fs::directory_iterator()), 1);
}

TEST(SetAsideLedger, NothingThereMeansNothingToPutBack) {
    TempDrive drive;
    const fs::path a = drive.tmp() / "new.gif";
    SetAsideLedger ledger;
    ASSERT_TRUE(ledger.setAside(a.string()));
    writeFile(a, "x");
    ledger.restore();
    EXPECT_TRUE(drive.files().empty());
    ledger.restore();  // twice is harmless
    EXPECT_TRUE(drive.files().empty());
}

}  // namespace
}  // namespace quillo::test
