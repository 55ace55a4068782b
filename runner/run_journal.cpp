/*
 * Keeps set-aside files recoverable after a run dies. A lock file in the system temporary folder,
 * one per page folder, lets one run at a time unpack there. Each run also keeps a journal in the
 * page folder and holds an flock on it while alive. begin takes the unpack lock, undoes what dead
 * runs left, then opens the journal; record syncs each entry before the caller renames; finish
 * deletes the journal and releases the lock.
 */
#include "run_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace quillo {

namespace {

constexpr const char* kLockName = "quillo-unpack";
constexpr const char* kJournalSuffix = ".journal";

// The lock lives in the system's temporary folder, named after the page
// folder it guards, so the form folders hold nothing but forms.
int openLock(const std::string& folder) {
    std::error_code error;
    fs::path canonical = fs::weakly_canonical(folder, error);
    if (error) canonical = folder;
    char name[64];
    // The folder is canonicalized, or left as the raw string if that fails, and then hashed, so
    // two spellings of one folder share a lock; the name is the prefix, 16 hex digits and .lock.
    std::snprintf(name, sizeof name, "%s-%016zx.lock", kLockName, std::hash<std::string>{}(canonical.string()));
    return ::open((fs::temp_directory_path(error) / name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write that returns zero or less ends with false; a short write is continued from where
        // it stopped.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// An entry: two length-prefixed byte strings ("<n>:<bytes>"), then LF.
std::string field(const std::string& s) { return std::to_string(s.size()) + ":" + s; }

bool readField(const std::string& data, std::size_t& pos, std::string& out) {
    const std::size_t colon = data.find(':', pos);
    // Rejects a missing colon, an empty length or one of more than 9 digits; the cap keeps the
    // length below 10^9 so the bound check below cannot overflow. Example: "3:abc" at pos 0 gives
    // "abc" and moves pos to 5.
    if (colon == std::string::npos || colon == pos || colon - pos > 9) return false;
    std::size_t length = 0;
    for (std::size_t i = pos; i < colon; ++i) {
        if (data[i] < '0' || data[i] > '9') return false;
        length = length * 10 + static_cast<std::size_t>(data[i] - '0');
    }
    if (colon + 1 + length > data.size()) return false;
    out = data.substr(colon + 1, length);
    pos = colon + 1 + length;
    return true;
}

struct Entry {
    std::string written, setAsideName;
};

// Whole entries only: a torn last entry was never followed by its rename.
std::vector<Entry> readJournal(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Entry> entries;
    std::size_t pos = 0;
    while (pos < data.size()) {
        Entry e;
        if (!readField(data, pos, e.written) || !readField(data, pos, e.setAsideName)) break;
        if (pos >= data.size() || data[pos] != '\n') break;
        ++pos;
        entries.push_back(std::move(e));
    }
    return entries;
}

bool exists(const std::string& path) {
    std::error_code error;
    // Uses symlink_status, so a dangling link still counts as present and is never followed.
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

RunJournal::RunJournal(std::string folder) : folder_(std::move(folder)) {}

RunJournal::~RunJournal() { finish(); }

bool RunJournal::begin() {
    if (fd_ >= 0) return true;
    lockFd_ = openLock(folder_);
    if (lockFd_ < 0) return false;
    // The non-blocking try only decides whether to print the waiting message before the blocking
    // wait.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "quillorun: waiting for another run that has unpacked files into the form folders\n");
        if (::flock(lockFd_, LOCK_EX) != 0) {
            ::close(lockFd_);
            lockFd_ = -1;
            return false;
        }
    }
    // Recovery runs under the unpack lock and before this run sets anything aside, so a dead run's
    // originals are back in place first.
    for (const std::string& line : recoverDeadRuns(folder_)) std::fprintf(stderr, "quillorun: %s\n", line.c_str());

    // quillo-<pid>-<seconds>.journal matches the prefix and suffix that recoverDeadRuns scans for.
    path_ = (fs::path(folder_) / ("quillo-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(static_cast<long long>(std::time(nullptr))) + kJournalSuffix))
                .string();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The flock on the journal tells recoverDeadRuns in other processes that this run is alive; on
    // any failure finish also releases the unpack lock.
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        finish();
        return false;
    }
    return true;
}

bool RunJournal::record(const std::string& written, const std::string& setAsideName) {
    if (fd_ < 0) return false;
    return writeAll(fd_, field(written) + field(setAsideName) + "\n") && ::fsync(fd_) == 0;
}

void RunJournal::finish() {
    // The journal is unlinked before close, so it is gone before its flock drops.
    if (fd_ >= 0) {
        ::unlink(path_.c_str());
        ::close(fd_);
        fd_ = -1;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // releases the unpack lock
        lockFd_ = -1;
    }
}

std::vector<std::string> recoverDeadRuns(const std::string& folder) {
    std::vector<std::string> lines;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (name.rfind("quillo-", 0) != 0 || path.extension() != kJournalSuffix) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // its run is alive
            ::close(fd);
            continue;
        }
        const std::vector<Entry> entries = readJournal(path);
        // Replays the last entry first, for the same reason as SetAsideLedger::restore.
        for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
            std::error_code ignored;
            if (e->setAsideName.empty()) {
                // The dead run's own unpacked file.
                if (fs::remove(e->written, ignored)) lines.push_back("removed " + e->written + " left by a run that did not finish");
            } else if (exists(e->setAsideName)) {
                // The rename was done: what stands under the name is the run's copy.
                fs::remove(e->written, ignored);
                // Reached only when the set-aside copy exists; an entry whose copy is absent was
                // recorded but never renamed, so its original still stands and is left alone.
                if (std::rename(e->setAsideName.c_str(), e->written.c_str()) == 0)
                    lines.push_back("restored " + e->written + " (it was set aside as " + e->setAsideName +
                                    " by a run that did not finish)");
            }
        }
        ::unlink(path.c_str());
        ::close(fd);
    }
    return lines;
}

std::vector<std::string> tryRecover(const std::string& folder) {
    // Never blocks: a held lock means a living run, and then nothing is done.
    const int lock = openLock(folder);
    if (lock < 0) return {};
    std::vector<std::string> lines;
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) lines = recoverDeadRuns(folder);
    ::close(lock);
    return lines;
}

}  // namespace quillo
