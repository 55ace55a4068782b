/*
 * Routes engine messages to one global sink, which setMessageSink swaps; with no sink, ShowMessage
 * drops messages. InfoText and InfoBox format printf-style text and cut it to 257 bytes on a Big5
 * character boundary.
 */
#include "messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace quillo {

namespace {
MessageSink* gSink = nullptr;
}

MessageSink* setMessageSink(MessageSink* sink) {
    MessageSink* previous = gSink;
    gSink = sink;
    return previous;
}

MessageSink* messageSink() { return gSink; }

void ShowMessage(BoxKind kind, const std::string& title, const std::string& text) {
    if (gSink) gSink->show(kind, title, text);
}

std::string cutBig5(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t i = 0;
    while (i < maxBytes) {
        // A high-bit byte starts a two-byte character, and a character that would pass the limit
        // is left out whole. "ab" followed by a double-byte character, cut to 3, gives "ab".
        std::size_t step = (static_cast<unsigned char>(text[i]) & 0x80) ? 2 : 1;
        if (i + step > maxBytes) break;
        i += step;
    }
    return text.substr(0, i);
}

namespace {
std::string formatBoxText(const char* format, va_list args) {
    constexpr std::size_t kBuffer = 258;
    va_list copy;
    va_copy(copy, args);
    // The first pass measures on a copy, because args can be read only once. A zero or negative
    // result leaves the text empty.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(needed));
    }
    // One byte of the 258 is kept for the terminator, so at most 257 bytes remain.
    return cutBig5(text, kBuffer - 1);
}
}  // namespace

std::string InfoText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatBoxText(format, args);
    va_end(args);
    return text;
}

void InfoBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatBoxText(format, args);
    va_end(args);
    ShowMessage(BoxKind::Information, "", text);
}

}  // namespace quillo
