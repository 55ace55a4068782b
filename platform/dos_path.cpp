/*
 * Maps DOS paths with drive letters onto host folders. driveRoot picks a drive's folder from roots
 * set here, then an environment variable, then a per-user data folder. mapDosPath walks the Big5
 * path from that folder one component at a time, matching each component against what exists on
 * disk without regard to case. ensureFixedFolders and installPathMapper both go through
 * mapDosPath.
 */
#include "dos_path.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "big5_codec.h"
#include "host_paths.h"

namespace fs = std::filesystem;

namespace quillo {

namespace {

// Roots set by setDriveRoot, keyed by the upper-case letter and made on first use.
std::map<char, fs::path>& roots() {
    static std::map<char, fs::path> r;
    return r;
}

// Compares byte by byte after std::tolower; strings of different lengths never match.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of folder that matches name, or name itself when none does.
std::string matchEntry(const fs::path& folder, const std::string& name) {
    // An exact spelling that exists wins without a scan. If the folder cannot be read, the name is
    // kept as given. Among entries that differ only by case, the first in directory order wins.
    std::error_code error;
    if (fs::exists(folder / name, error)) return name;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (sameIgnoringCase(entry, name)) return entry;
    }
    return name;
}

}  // namespace

void setDriveRoot(char drive, const fs::path& root) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    if (root.empty()) roots().erase(upper);
    else roots()[upper] = root;
}

fs::path driveRoot(char drive) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    if (auto it = roots().find(upper); it != roots().end()) return it->second;
    // An empty variable counts as unset. For drive d the variable is QUILLO_DRIVE_D and the
    // default folder ends in quillo/drive_d.
    const std::string variable = std::string("QUILLO_DRIVE_") + upper;
    if (const char* value = std::getenv(variable.c_str()); value && *value) return value;
    fs::path data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) data = fs::path(home) / ".local/share";
    else data = "/tmp";
    return data / "quillo" / (std::string("drive_") + static_cast<char>(std::tolower(upper)));
}

std::string mapDosPath(const std::string& big5Path) {
    const bool hasDrive = big5Path.size() >= 2 && big5Path[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(big5Path[0]));
    if (!hasDrive) return big5ToUtf8(big5Path);
    fs::path host = driveRoot(big5Path[0]);
    int depth = 0;  // components below the drive's root
    // Split on backslashes and slashes, Big5-aware: the second byte of a
    // double-byte character may be 0x5C and is not a separator. As in DOS,
    // "." stays and ".." goes up, but never above the root of the drive.
    std::string component;
    auto flush = [&] {
        if (component == "..") {
            // Example: "c:\kmv\..\..\rpt" rises once to the root, ignores the second "..", and
            // ends at root/rpt.
            if (depth > 0) host = host.parent_path(), --depth;
        } else if (!component.empty() && component != ".") {
            // Matched within the folder built so far, so once a parent is missing, this and later
            // components keep their spelling.
            host /= matchEntry(host, big5ToUtf8(component));
            ++depth;
        }
        component.clear();
    };
    // Starts after the letter and colon, so "c:kmv" and "c:\kmv" both give root/kmv. A lead byte
    // at the very end is kept as a lone byte.
    for (std::size_t i = 2; i < big5Path.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(big5Path[i]);
        if (b >= 0x80 && i + 1 < big5Path.size()) {
            component += big5Path[i];
            component += big5Path[++i];
        } else if (b == '\\' || b == '/') {
            flush();
        } else {
            component += static_cast<char>(b);
        }
    }
    flush();
    return host.string();
}

void ensureFixedFolders() {
    std::error_code error;
    for (const char* folder : {"c:\\kmv\\rpt", "c:\\kmv\\tmp"})
        fs::create_directories(mapDosPath(folder), error);
}

void installPathMapper() { setPathMapper(mapDosPath); }

}  // namespace quillo
