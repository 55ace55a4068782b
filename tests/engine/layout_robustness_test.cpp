// Random frames and texts through every writing style and distribution:
// the layout ends, reads nothing past the end of its text, hands the device
// whole characters only and releases every font it made.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <random>
#include <streambuf>
#include <string>

#include "quillo.h"
#include "trace_device.h"

namespace quillo {
namespace {

// Writes the trace nowhere.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The trace device, checking that every character handed to it lies inside
// the current text before its first zero byte.
class CheckingDevice : public TraceDevice {
public:
    using TraceDevice::TraceDevice;
    void textOut(int x, int y, const char* bytes, int count) override {
        ++characters;
        const char* end = text + std::strlen(text);
        if (count < 1 || count > 2 || bytes < text || bytes + count > end) ++faults;
        TraceDevice::textOut(x, y, bytes, count);
    }
    const char* text = "";
    long characters = 0;
    long faults = 0;
};

std::string randomText(std::mt19937& random) {
    static const char palette[] = "AB1 ~~~\t\r\n\xA4\xA4\xA4\x40\xA5\x7E\xFE\xFF\x80";
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    std::size_t length;
    if (k == 0) length = 0;
    else if (k == 1) length = 2000;
    else length = std::uniform_int_distribution<std::size_t>(1, 60)(random);
    std::string text;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof palette - 2);
    for (std::size_t i = 0; i < length; ++i) text += palette[pick(random)];
    if (k == 2) text.back() = '\xA4';                  // a lone lead byte at the very end
    if (k == 3) text = std::string(length, '~');        // nothing but markers
    if (k == 4 && length > 3) text[length / 2] = '\0';  // the text ends early
    return text;
}

int randomMeasure(std::mt19937& random) {
    std::uniform_int_distribution<int> kind(0, 9);
    switch (kind(random)) {
        case 0: return 0;
        case 1: return std::uniform_int_distribution<int>(-50, -1)(random);
        case 2: return INT_MAX;
        case 3: return INT_MIN;
        default: return std::uniform_int_distribution<int>(0, 400)(random);
    }
}

TEST(LayoutRobustness, RandomFramesAndTextsInEveryStyleAndDistribution) {
    NullBuffer nowhere;
    std::ostream out(&nowhere);
    CheckingDevice device(out);
    Quillo engine;
    engine.device = &device;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> small(0, 40), gap(-10, 30);

    for (int round = 0; round < 250; ++round) {
        const std::string text = randomText(random);
        device.text = text.c_str();
        const int left = std::uniform_int_distribution<int>(-50, 300)(random);
        const int top = std::uniform_int_distribution<int>(-50, 300)(random);
        const int right = round % 7 == 0 ? randomMeasure(random) : left + randomMeasure(random) % 400;
        const int bottom = round % 5 == 0 ? randomMeasure(random) : top + randomMeasure(random) % 400;
        const int charHeight = round % 11 == 0 ? randomMeasure(random) : small(random) - 4;
        const int colGap = round % 13 == 0 ? randomMeasure(random) : gap(random);
        const int rowGap = round % 17 == 0 ? randomMeasure(random) : gap(random);
        for (int style = -1; style <= 4; ++style)
            for (int distribution = -1; distribution <= 8; ++distribution)
                for (int font = 0; font <= 5; font += (style == 2 || style == 3) ? 1 : 2)
                    engine.DrawFrameText(left, top, right, bottom, style, distribution, font, charHeight, text,
                                         colGap, rowGap);
        ASSERT_EQ(device.faults, 0) << "round " << round;
        ASSERT_EQ(device.liveObjects(), 0u) << "round " << round;
    }
    EXPECT_GT(device.characters, 10000);
}

TEST(LayoutRobustness, CountersStayInsideTheText) {
    Quillo engine;
    int d = 0, s = 0;
    const std::string lone("A\xA4", 2);
    EXPECT_EQ(engine.CountRows(0, 100, 10, lone, 0, d, s), 1);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(engine.CountColumns(0, 100, 0, 10, 24, lone, d, s), 1);
    EXPECT_EQ(s, 2);
    // Widest frame, widest gap: every three tildes are a marker and a
    // character; no sum overflows.
    EXPECT_EQ(engine.CountRows(INT_MIN, INT_MAX, 1, std::string(2000, '~'), INT_MAX, d, s), 668);
    EXPECT_EQ(s, 666);
    EXPECT_EQ(engine.CountColumns(INT_MIN, INT_MAX, 3, 1, 1, std::string(1999, '~'), d, s), 667);
    EXPECT_EQ(s, 667);
}

}  // namespace
}  // namespace quillo
