#pragma once
// Files a job writes over are set aside under another name for the run and
// put back at its end, whatever way the run ends.

#include <memory>
#include <string>
#include <vector>

#include "run_journal.h"

namespace quillo {

class SetAsideLedger {
public:
    SetAsideLedger() = default;
    // With a journal in journalFolder: what is set aside survives the death
    // of the run (see RunJournal).
    explicit SetAsideLedger(const std::string& journalFolder);
    ~SetAsideLedger() { restore(); }
    SetAsideLedger(const SetAsideLedger&) = delete;
    SetAsideLedger& operator=(const SetAsideLedger&) = delete;

    // Before the job writes hostPath: moves a file there out of the way.
    // False when a file is there and could not be moved: the job must not
    // write over it.
    bool setAside(const std::string& hostPath);
    // Deletes what the job wrote and renames the set-aside files back.
    void restore();

private:
    struct Entry {
        std::string written;
        std::string setAsideName;  // empty when nothing was there
    };
    std::vector<Entry> entries_;
    std::unique_ptr<RunJournal> journal_;
};

}  // namespace quillo
