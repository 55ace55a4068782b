#pragma once
// The command line of quillorun: the job path (all words that are not
// options, joined by blanks, one double quote removed at each end) and the
// options for scripted, windowless runs.

#include <optional>
#include <string>
#include <vector>

namespace quillo {

struct RunnerOptions {
    std::string jobPath;      // UTF-8 as given
    std::string pdfFile;      // --pdf
    std::string pngDir;       // --png
    std::string traceFile;    // --trace ("-" for standard output)
    std::string printer;      // --print
    std::string root;         // --root: the folder that stands for drive C
    bool screen = false;      // --screen
    bool recover = false;     // --recover
    int dpi = 600;            // --dpi
    bool headless() const { return !pdfFile.empty() || !pngDir.empty() || !traceFile.empty() || !printer.empty(); }
};

// Returns nothing and sets error on a usage error.
std::optional<RunnerOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

// The job path from the words of the command line.
std::string jobPathFromWords(const std::vector<std::string>& words);

}  // namespace quillo
