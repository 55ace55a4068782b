#pragma once
// Files a job writes over are set aside under another name for the run and
// put back at its end, whatever way the run ends.

#include <string>
#include <vector>

namespace quillo {

class SetAsideLedger {
public:
    SetAsideLedger() = default;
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
};

}  // namespace quillo
