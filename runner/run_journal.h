#pragma once
// Keeps set-aside files safe across a run that dies (killed, crashed): every
// set-aside is written to a journal and synced before the rename, and the
// next run puts back what a dead run left set aside.
//
// Runs that unpack files into the form folders take one lock for the whole
// time their files stand there (until they are put back), so two runs never
// set aside or write the same name at once. Each run's journal carries a lock
// of its own while the run lives; a journal nobody holds belongs to a dead run.

#include <string>
#include <vector>

namespace quillo {

class RunJournal {
public:
    // folder: the host folder of the journals (the page folder); the lock
    // guarding it lives in the system's temporary folder.
    explicit RunJournal(std::string folder);
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Takes the unpack lock (waiting, and saying so on standard error, while
    // another run holds it), puts back what dead runs left, and opens this
    // run's journal. False when the journal cannot be written.
    bool begin();
    bool begun() const { return fd_ >= 0; }
    // Before the job writes `written`: what it was set aside as (empty when
    // nothing was there). Synced to disk before it returns.
    bool record(const std::string& written, const std::string& setAsideName);
    // Everything is back: the journal goes, the lock is released.
    void finish();

private:
    std::string folder_;
    std::string path_;
    int fd_ = -1;
    int lockFd_ = -1;
};

// Puts back what dead runs left set aside in folder, last set-aside first.
// Returns a line for every file put back or removed. The caller must hold the
// unpack lock, or call tryRecover.
std::vector<std::string> recoverDeadRuns(const std::string& folder);

// Recovers when no living run is unpacking (never waits). Returns the lines
// of recoverDeadRuns; empty when there was nothing to do or a run is busy.
std::vector<std::string> tryRecover(const std::string& folder);

}  // namespace quillo
