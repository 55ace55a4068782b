#pragma once
// One forward pass over a template file. Everything after the header line is
// a stream of white-space separated fields. A read that runs out of text or
// meets a field that does not convert marks the reader failed, and every
// later read then fails too, so no record that was not read whole is ever
// drawn or placed.

#include <string>

#include "template_format.h"

namespace quillo {

class TemplateReader {
public:
    // Reads the file whole. False when it cannot be opened.
    bool open(const std::string& hostPath);
    void openText(std::string text);
    void close();
    bool isOpen() const { return open_; }
    bool failed() const { return failed_; }

    // The first line without its line end (CR LF or LF). False when the
    // line is longer than kHeaderLineLimit bytes.
    bool readHeaderLine(std::string& line);
    // A keyword (never compared) and a count. A missing count reads as 0 and
    // leaves the next word unread (it is the next section's keyword).
    // False when there was no count.
    bool readSectionHeader(int& count);
    bool readLine(LineInfo& line);
    // labelLimit: longer labels are cut to it (on a character boundary);
    // the rest of the word is passed over.
    bool readFrame(FrameInfo& frame, std::size_t labelLimit);

private:
    void skipSpace();
    bool readWord(std::string& word, std::size_t limit);
    bool readInt(int& value);
    bool readFloat(float& value);
    bool fail();

    std::string data_;
    std::size_t pos_ = 0;
    bool open_ = false;
    bool failed_ = false;
};

// Locale-independent scanning of a decimal number at text[pos]: an optional
// sign, digits with an optional fraction, an optional exponent. Returns the
// number of bytes taken, 0 when there is no number.
std::size_t scanDecimal(const std::string& text, std::size_t pos, float& value);
std::size_t scanInteger(const std::string& text, std::size_t pos, int& value);

}  // namespace quillo
