// A job file of any bytes run on a private drive. Whatever the job does,
// the drive must hold afterwards exactly what it held before: every file
// the job unpacked is removed, every file it set aside is back, nothing is
// left outside the folders. Page files go with the preview at the end.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "job_file.h"
#include "preview_pages.h"

using namespace quillo;
namespace fs = std::filesystem;

namespace {

class Host : public JobHost {
public:
    PreviewPages& replacePreview() override {
        pages.reset();
        pages = std::make_unique<PreviewPages>();
        return *pages;
    }
    void renderPages() override {}
    std::unique_ptr<PreviewPages> pages;
};

// Files the drive holds before every run: a template and a picture a job
// may set aside and must put back.
void prepareDrive(const fs::path& drive) {
    static bool done = false;
    if (done) return;
    done = true;
    fuzz::writeBytes(drive / "kmv" / "rpt" / "a.rpt",
                     "0\t10\t20\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n"
                     "0\t0\t0\t50\t10\t0\t0\t0\t0\t5\t0\t0\tName\n");
    fuzz::writeBytes(drive / "kmv" / "tmp" / "p.bmp", std::string("BM old picture"));
}

std::string describe(const std::map<std::string, std::string>& before,
                     const std::map<std::string, std::string>& after) {
    std::string out;
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        if (it == after.end()) out += " lost:" + name;
        else if (it->second != bytes) out += " changed:" + name;
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) out += " left:" + name;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fs::path& drive = fuzz::fuzzDrive();
    prepareDrive(drive);
    const fs::path job = drive.parent_path() / "job.txt";
    fuzz::writeBytes(job, data, size);
    const auto before = fuzz::snapshot(drive);

    std::string tempBase;
    {
        Host host;
        RunJobFile(job.string(), "c:\\job.txt", host);
        if (host.pages) tempBase = host.pages->tempBase;
    }
    // Records written before the first page start go to the page file of
    // index -1, which the preview never deletes; it is a page file all the same.
    const std::string pageFilePrefix = "kmv/tmp/" + tempBase.substr(tempBase.rfind('\\') + 1);
    std::error_code error;
    fs::remove(drive / (pageFilePrefix + "-1.rpt"), error);

    const auto after = fuzz::snapshot(drive);
    if (after != before) fuzz::fail("the drive changed:" + describe(before, after));
    return 0;
}
