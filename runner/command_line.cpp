/*
 * Parses quillorun's arguments in one pass. An option that needs a value takes the next argument,
 * and every other word is collected and joined into the job path. Combinations of options are
 * checked at the end.
 */
#include "command_line.h"

namespace quillo {

std::string jobPathFromWords(const std::vector<std::string>& words) {
    std::string path;
    for (const std::string& w : words) {
        if (!path.empty()) path += ' ';
        path += w;
    }
    // Only one quote at each end is removed: the words "\"a" and "b\"" become "a b".
    if (!path.empty() && path.front() == '"') path.erase(0, 1);
    if (!path.empty() && path.back() == '"') path.pop_back();
    return path;
}

std::optional<RunnerOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& target) {
            // An option given as the last argument has no value, and the parse fails.
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            target = args[++i];
            return true;
        };
        if (a == "--pdf") { if (!value(options.pdfFile)) return std::nullopt; }
        else if (a == "--png") { if (!value(options.pngDir)) return std::nullopt; }
        else if (a == "--trace") { if (!value(options.traceFile)) return std::nullopt; }
        else if (a == "--print") { if (!value(options.printer)) return std::nullopt; }
        else if (a == "--root") { if (!value(options.root)) return std::nullopt; }
        else if (a == "--screen") options.screen = true;
        else if (a == "--recover") options.recover = true;
        else if (a == "--dpi") {
            std::string text;
            if (!value(text)) return std::nullopt;
            int dpi = 0;
            for (char c : text) {
                // Any non-digit gives 0, which the range check then refuses. Stopping above 100000
                // keeps the int from overflowing: "600" gives 600, "6x0" gives 0.
                if (c < '0' || c > '9' || dpi > 100000) { dpi = 0; break; }
                dpi = dpi * 10 + (c - '0');
            }
            if (dpi < 50 || dpi > 4800) {
                error = "--dpi takes a resolution from 50 to 4800";
                return std::nullopt;
            }
            options.dpi = dpi;
        } else if (a.rfind("--", 0) == 0 && a.size() > 2) {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            words.push_back(a);
        }
    }
    options.jobPath = jobPathFromWords(words);
    // --screen alone, or with only --png or --print, is refused.
    if (options.screen && options.pdfFile.empty() && options.traceFile.empty()) {
        error = "--screen goes with --pdf or --trace";
        return std::nullopt;
    }
    return options;
}

}  // namespace quillo
