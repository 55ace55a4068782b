// quillorun: runs a print job.
#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "big5_codec.h"
#include "command_line.h"
#include "dos_path.h"
#include "job_file.h"
#include "message_boxes.h"

namespace {

// Runs the job with no window: the pages are written and left to the
// page store, which deletes them when the run ends.
class PagesOnlyHost : public quillo::JobHost {
public:
    quillo::PreviewPages& replacePreview() override {
        pages_.reset();
        pages_ = std::make_unique<quillo::PreviewPages>();
        return *pages_;
    }
    void renderPages() override {}

private:
    std::unique_ptr<quillo::PreviewPages> pages_;
};

bool hasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = quillo::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "quillorun: %s\nusage: quillorun [--pdf FILE | --png DIR | --trace FILE | --print PRINTER] [--screen] [--dpi N] [--root DIR] JOBFILE\n", error.c_str());
        return 2;
    }
    if (!options->root.empty()) quillo::setDriveRoot('C', options->root);
    quillo::installPathMapper();
    quillo::ensureFixedFolders();
    quillo::installMessageBoxes(true);
    if (options->jobPath.empty()) return 0;

    const std::string jobBig5 = quillo::utf8ToBig5(options->jobPath);
    const std::string jobHost = hasDrive(options->jobPath) ? quillo::mapDosPath(jobBig5) : options->jobPath;
    PagesOnlyHost host;
    const quillo::JobOutcome outcome = quillo::RunJobFile(jobHost, jobBig5, host);
    switch (outcome.status) {
        case quillo::JobOutcome::Status::Ran: return 0;
        case quillo::JobOutcome::Status::CannotOpen: return 1;
        case quillo::JobOutcome::Status::Stopped:
            std::fprintf(stderr, "%s\n", quillo::big5ToUtf8(outcome.error).c_str());
            return 1;
    }
    return 0;
}
