#pragma once
// A job host for tests: a plain page store, and a render step that writes
// down every file of the drive as it is at that moment (page files go
// with the page store, unpacked files with the end of the run).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "host_paths.h"
#include "job_file.h"
#include "page_data.h"
#include "preview_pages.h"
#include "test_support.h"

namespace quillo::test {

struct RenderSnapshot {
    int drawMode = 0;
    int lastPageIndex = -1;
    std::string tempBase;
    std::map<std::string, std::string> files;  // relative path -> bytes
};

class RecordingJobHost : public JobHost {
public:
    explicit RecordingJobHost(const TempDrive& drive) : drive_(drive) {}

    PreviewPages& replacePreview() override {
        pages.reset();
        pages = std::make_unique<PreviewPages>();
        return *pages;
    }
    void renderPages() override {
        RenderSnapshot s;
        s.drawMode = pages->DrawMode;
        s.lastPageIndex = pages->lastPageIndex;
        s.tempBase = pages->tempBase;
        for (const std::string& f : drive_.files()) s.files[f] = readFile(drive_.root() / f);
        renders.push_back(std::move(s));
        if (duringRender) duringRender();
    }

    std::unique_ptr<PreviewPages> pages;
    std::vector<RenderSnapshot> renders;
    std::function<void()> duringRender;

private:
    const TempDrive& drive_;
};

// A drive, a recording sink and a host; runs job texts from c:\job.txt.
class JobRun : public ::testing::Test {
protected:
    JobOutcome run(const std::string& jobBytes) {
        writeFile(drive.root() / "job.txt", jobBytes);
        return RunJobFile((drive.root() / "job.txt").string(), "c:\\job.txt", host);
    }
    // The page file of index i of the current page store, relative to the drive.
    std::string pageFile(int index) const {
        return "kmv/tmp/" + host.pages->tempBase.substr(9) + std::to_string(index) + ".rpt";
    }
    // The records of page i as the render pass reads them from the snapshot.
    std::vector<PageRecord> records(const RenderSnapshot& s, int index) const {
        const auto it = s.files.find(pageFile(index));
        if (it == s.files.end()) {
            ADD_FAILURE() << "no page file " << index;
            return {};
        }
        const std::filesystem::path copy = drive.root() / "copy.rpt";
        writeFile(copy, it->second);
        PageFileReader reader;
        reader.open(copy.string());
        std::vector<PageRecord> out;
        PageRecord r;
        while (reader.next(r)) out.push_back(r);
        std::filesystem::remove(copy);
        return out;
    }
    std::string headerLine(const RenderSnapshot& s, int index) const {
        const std::string& text = s.files.at(pageFile(index));
        return text.substr(0, text.find('\n'));
    }
    void putTemplate(const std::string& name, const std::string& bytes = kTemplate) {
        writeFile(drive.rpt() / name, bytes);
    }

    static inline const std::string kTemplate =
        "0\t10\t20\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n"
        "0\t0\t0\t50\t10\t0\t0\t0\t0\t5\t0\t0\tName\n";

    TempDrive drive;
    RecordingSink sink;
    RecordingJobHost host{drive};
};

}  // namespace quillo::test
