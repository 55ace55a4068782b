#include "set_aside.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace quillo {

namespace {
// The classic set-aside number: the generator seeded with the time in whole
// seconds, the next number modulo 10000.
int setAsideNumber() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() % 10000;
}
}  // namespace

SetAsideLedger::SetAsideLedger(const std::string& journalFolder)
    : journal_(std::make_unique<RunJournal>(journalFolder)) {}

bool SetAsideLedger::setAside(const std::string& hostPath) {
    for (const Entry& e : entries_)
        if (e.written == hostPath) return true;  // the job's own earlier copy: nothing to keep
    if (journal_ && !journal_->begin()) return false;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(hostPath, error))) {
        if (journal_ && !journal_->record(hostPath, {})) return false;
        entries_.push_back({hostPath, {}});
        return true;
    }
    // Never overwrite an existing file with the set-aside name.
    int number = setAsideNumber();
    std::string name;
    for (int tries = 0; tries < 10000; ++tries, number = (number + 1) % 10000) {
        name = hostPath + "." + std::to_string(number);
        if (!fs::exists(fs::symlink_status(name, error))) break;
        name.clear();
    }
    if (name.empty()) return false;
    if (journal_ && !journal_->record(hostPath, name)) return false;
    if (std::rename(hostPath.c_str(), name.c_str()) != 0) return false;
    entries_.push_back({hostPath, name});
    return true;
}

void SetAsideLedger::restore() {
    // Last written, first put back: a later file may have been written over
    // the set-aside name of an earlier one, and undoing it first frees that
    // name for the earlier file's return.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const Entry& e = *it;
        std::error_code error;
        fs::remove(e.written, error);
        if (!e.setAsideName.empty() && fs::exists(fs::symlink_status(e.setAsideName, error)))
            std::rename(e.setAsideName.c_str(), e.written.c_str());
    }
    entries_.clear();
    if (journal_) journal_->finish();
}

}  // namespace quillo
