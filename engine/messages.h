#pragma once
// User-level messages of the engine and the runner. The platform installs a
// sink that shows modal boxes (or writes to standard error when headless);
// tests install one that records.

#include <string>

namespace quillo {

enum class BoxKind { Information, Warning, Error };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // text and title are Big5 byte strings.
    virtual void show(BoxKind kind, const std::string& title, const std::string& text) = 0;
};

// The sink in use; nullptr silences messages. Returns the previous one.
MessageSink* setMessageSink(MessageSink* sink);
MessageSink* messageSink();

void ShowMessage(BoxKind kind, const std::string& title, const std::string& text);

// printf-style information box with the classic 258-byte text buffer: the
// formatted text is cut (on a character boundary) rather than overrun.
void InfoBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text such a box shows.
std::string InfoText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Cuts a Big5 text to at most maxBytes without splitting a double-byte character.
std::string cutBig5(const std::string& text, std::size_t maxBytes);

}  // namespace quillo
