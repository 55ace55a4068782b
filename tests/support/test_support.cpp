/*
 * Gives each test its own drive C: TempDrive makes a folder with a random name under the system
 * temp folder, registers it as drive C, installs the path mapper and creates the fixed folders,
 * and the destructor deletes the whole tree. RecordingSink puts itself in as the message sink when
 * built and puts the previous one back when destroyed, so nested sinks unwind in order. The file
 * helpers read and write raw bytes in binary mode.
 */
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "big5_codec.h"
#include "dos_path.h"
#include "host_paths.h"

namespace fs = std::filesystem;

namespace quillo::test {

TempDrive::TempDrive() {
    std::random_device rd;
    // Two random_device values make the folder name unlikely to clash with another test run using
    // the same temp folder.
    root_ = fs::temp_directory_path() / ("quillo-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_);
    setDriveRoot('C', root_);
    installPathMapper();
    ensureFixedFolders();
}

TempDrive::~TempDrive() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, error);
}

std::vector<std::string> TempDrive::files() const {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root_))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root_).string());
    std::sort(out.begin(), out.end());
    return out;
}

RecordingSink::RecordingSink() : previous_(setMessageSink(this)) {}
RecordingSink::~RecordingSink() { setMessageSink(previous_); }
void RecordingSink::show(BoxKind kind, const std::string& title, const std::string& text) {
    messages.push_back({kind, title, text});
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Missing parent folders are made first; trunc replaces any earlier contents.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string big5(const std::string& utf8) { return utf8ToBig5(utf8); }

fs::path sourceDir() {
    // Without the variable the working directory is used.
    if (const char* s = std::getenv("QUILLO_SOURCE_DIR")) return s;
    return fs::current_path();
}

}  // namespace quillo::test
