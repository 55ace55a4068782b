// DOS paths on the host: drive roots, case-insensitive components, Big5
// names whose second byte is a backslash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "dos_path.h"
#include "host_paths.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace quillo {
namespace {

using test::TempDrive;
using test::big5;
using test::writeFile;

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DosPath, DriveRootComesFromSetDriveRootThenEnvironmentThenDataHome) {
    ScopedEnv env("QUILLO_DRIVE_C", "/srv/forms");
    ScopedEnv xdg("XDG_DATA_HOME", "/home/u/.data");
    setDriveRoot('c', "/opt/set");
    EXPECT_EQ(driveRoot('C'), fs::path("/opt/set"));
    EXPECT_EQ(mapDosPath("c:\\kmv\\x.rpt"), "/opt/set/kmv/x.rpt");
    setDriveRoot('C', {});
    EXPECT_EQ(driveRoot('c'), fs::path("/srv/forms"));
    EXPECT_EQ(mapDosPath("C:\\kmv\\x.rpt"), "/srv/forms/kmv/x.rpt");
    {
        ScopedEnv noDrive("QUILLO_DRIVE_C", std::nullopt);
        EXPECT_EQ(driveRoot('C'), fs::path("/home/u/.data/quillo/drive_c"));
        ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(driveRoot('C'), fs::path("/home/u/.local/share/quillo/drive_c"));
    }
    ScopedEnv driveD("QUILLO_DRIVE_D", "/mnt/d");
    EXPECT_EQ(mapDosPath("d:\\a"), "/mnt/d/a");
}

TEST(DosPath, ComponentsMatchExistingEntriesWithoutRegardToCase) {
    TempDrive drive;
    writeFile(drive.rpt() / "Form1.RPT", "x");
    // TempDrive made kmv/rpt in lower case; the DOS paths spell it otherwise.
    EXPECT_EQ(fs::path(mapDosPath("c:\\KMV\\Rpt\\form1.rpt")), drive.rpt() / "Form1.RPT");
    EXPECT_EQ(fs::path(mapDosPath("C:/Kmv/rpt/FORM1.rpt")), drive.rpt() / "Form1.RPT");
    // What does not exist yet keeps the spelling given.
    EXPECT_EQ(fs::path(mapDosPath("c:\\KMV\\Tmp\\New.Rpt")), drive.tmp() / "New.Rpt");
    EXPECT_EQ(fs::path(mapDosPath("c:\\Other\\Sub\\A")), drive.root() / "Other" / "Sub" / "A");
    // Doubled separators and a trailing one add nothing.
    EXPECT_EQ(fs::path(mapDosPath("c:\\\\kmv\\\\rpt\\")), drive.rpt());
}

TEST(DosPath, Big5NameWithBackslashSecondByteIsOneComponent) {
    TempDrive drive;
    const std::string name = big5("許功蓋.rpt");  // B3 5C, A5 5C, BB 5C
    ASSERT_NE(name.find('\\'), std::string::npos);
    EXPECT_EQ(fs::path(mapDosPath("c:\\kmv\\rpt\\" + name)), drive.rpt() / "許功蓋.rpt");
    writeFile(drive.rpt() / "許功蓋.rpt", "x");
    EXPECT_TRUE(fs::exists(toHostPath("c:\\KMV\\RPT\\" + name)));
    // A Big5 folder name ending in 0x5C, followed by a real separator.
    EXPECT_EQ(fs::path(mapDosPath("c:\\" + big5("許") + "\\a")), drive.root() / "許" / "a");
}

TEST(DosPath, PathWithoutDriveIsAHostPath) {
    TempDrive drive;
    EXPECT_EQ(mapDosPath("/tmp/x/Form.rpt"), "/tmp/x/Form.rpt");
    EXPECT_EQ(mapDosPath("rel/" + big5("表") + ".rpt"), "rel/表.rpt");
    EXPECT_EQ(mapDosPath(""), "");
}

TEST(DosPath, DotDotNeverLeavesTheDrive) {
    TempDrive drive;
    EXPECT_EQ(fs::path(mapDosPath("c:\\kmv\\rpt\\..\\tmp\\a")), drive.tmp() / "a");
    EXPECT_EQ(fs::path(mapDosPath("c:\\..\\..\\etc\\passwd")), drive.root() / "etc" / "passwd");
    EXPECT_EQ(fs::path(mapDosPath("c:\\.\\kmv\\.\\rpt")), drive.rpt());
}

TEST(DosPath, FixedFoldersAreCreatedAndMapperInstalled) {
    TempDrive drive;  // installs the mapper and makes the folders
    EXPECT_TRUE(fs::is_directory(drive.rpt()));
    EXPECT_TRUE(fs::is_directory(drive.tmp()));
    EXPECT_EQ(fs::path(toHostPath("c:\\kmv\\rpt\\a.rpt")), drive.rpt() / "a.rpt");
    // Made again on an existing drive: nothing changes, nothing fails.
    writeFile(drive.rpt() / "keep.rpt", "k");
    ensureFixedFolders();
    EXPECT_EQ(test::readFile(drive.rpt() / "keep.rpt"), "k");
}

}  // namespace
}  // namespace quillo
