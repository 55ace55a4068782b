#pragma once
// Shared fixtures: a temporary drive C with the fixed folders, a message
// sink that records, and small file helpers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "messages.h"

namespace quillo::test {

// A fresh folder standing for drive C, with c:\kmv\rpt and c:\kmv\tmp, made
// the engine's path mapping for the life of the object.
class TempDrive {
public:
    TempDrive();
    ~TempDrive();
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path rpt() const { return root_ / "kmv" / "rpt"; }
    std::filesystem::path tmp() const { return root_ / "kmv" / "tmp"; }
    // Every regular file below the root, relative, sorted.
    std::vector<std::string> files() const;

private:
    std::filesystem::path root_;
};

struct RecordedMessage {
    BoxKind kind;
    std::string title;  // Big5
    std::string text;   // Big5
};

// Records every engine message while it lives.
class RecordingSink : public MessageSink {
public:
    RecordingSink();
    ~RecordingSink() override;
    void show(BoxKind kind, const std::string& title, const std::string& text) override;
    std::vector<RecordedMessage> messages;

private:
    MessageSink* previous_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
std::string readFile(const std::filesystem::path& path);

// Big5 bytes of a UTF-8 text (for readable test sources).
std::string big5(const std::string& utf8);

// The project's source folder (for fixtures under tests/fixtures).
std::filesystem::path sourceDir();

}  // namespace quillo::test
