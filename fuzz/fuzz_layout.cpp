// DrawFrameText on frames, codes, heights and gaps decoded from the input,
// with a device that checks every character drawn lies inside the text.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "quillo.h"

using namespace quillo;

namespace {

// Mostly sane values, sometimes the ends of the int range.
int coordinate(FuzzedDataProvider& in, int low, int high) {
    // Nine values: both ends of the int range and one step inside each, plus or minus one million,
    // -1, 0 and 1. Arithmetic on a coordinate can then reach the overflow edges.
    static constexpr int kExtremes[] = {INT_MIN, INT_MIN + 1, -1000000, -1, 0, 1, 1000000,
                                        INT_MAX - 1, INT_MAX};
    // About one draw in sixteen picks an extreme. Once the input is used up, FuzzedDataProvider
    // returns the range minimum, 0, so a drained input always takes this branch and
    // PickValueInArray gives kExtremes[0], INT_MIN.
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.PickValueInArray(kExtremes);
    return in.ConsumeIntegralInRange<int>(low, high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int left = coordinate(in, -500, 3000);
    const int top = coordinate(in, -500, 3000);
    const int right = coordinate(in, -500, 3000);
    const int bottom = coordinate(in, -500, 3000);
    // Style, distribution and font come from small fixed ranges. Heights and gaps go through
    // coordinate and may therefore be negative or extreme.
    const int style = in.ConsumeIntegralInRange<int>(0, 5);
    const int distribution = in.ConsumeIntegralInRange<int>(0, 8);
    const int font = in.ConsumeIntegralInRange<int>(0, 5);
    const int charHeight = coordinate(in, -100, 400);
    const int colGap = coordinate(in, -50, 200);
    const int rowGap = coordinate(in, -50, 200);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const char* const begin = text.data();
    // The checked span ends at the first NUL, or at the end of the text when there is none,
    // because npos exceeds size. For "ab\0cd", end is begin + 2, so any character taken from "cd"
    // counts as outside.
    const char* const end = begin + std::min(text.find('\0'), text.size());
    fuzz::NullDevice device;
    device.onText = [begin, end](const char* bytes, int count) {
        // A character must lie wholly inside [begin, end). A two-byte character whose lead is the
        // last byte fails because bytes + 2 > end.
        if (bytes < begin || bytes + count > end)
            fuzz::fail("a character drawn from outside the text (offset " +
                       std::to_string(bytes - begin) + ", " + std::to_string(count) +
                       " bytes, text of " + std::to_string(end - begin) + ")");
    };
    Quillo engine;
    engine.device = &device;
    engine.resolution = 300;
    engine.DrawFrameText(left, top, right, bottom, style, distribution, font, charHeight, text,
                         colGap, rowGap);
    // The engine was declared after the device, so it is destroyed first at scope end. With device
    // cleared, its destructor has no device to reach.
    engine.device = nullptr;
    return 0;
}
