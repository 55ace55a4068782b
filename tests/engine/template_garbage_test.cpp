// Templates with garbage in them load or fail cleanly; a failed read never
// places a record.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "quillo.h"
#include "test_support.h"

namespace quillo {
namespace {

using test::TempDrive;
using test::writeFile;

// Fills size bytes with the low eight bits of a Mersenne Twister seeded with seed, so each case
// gets the same bytes on every run.
std::string junk(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string out;
    for (std::size_t i = 0; i < size; ++i) out += static_cast<char>(random() & 0xFF);
    return out;
}

TEST(TemplateGarbage, LoadsOrFailsCleanly) {
    TempDrive drive;
    // The literal holds zero bytes inside it; sizeof minus one keeps all of them and drops only
    // the terminator, which a plain C-string constructor would cut at the first zero.
    static const char kZeros[] = "0\t0\t0\nLINE_INFO\t0\0\nLABEL_STRING\t0\nBLOCK_INFO\t1\n\0\0\0";
    const std::string sections = "0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"binary junk", junk(10000, 1)},
        {"junk after a good header", "0\t0\t0\n" + junk(10000, 2)},
        {"junk in the blocks", sections + "5\n" + junk(3000, 3)},
        {"100 kB header line", std::string(100 * 1024, '1')},
        {"100 kB block name", sections + "1\n0 0 0 1 1 0 0 0 0 1 0 0 " + std::string(100 * 1024, 'n')},
        {"numbers out of range", sections + "1\n99999999999 1e99999 -1e99999 1 1 0 0 0 0 1 0 0 X\n"},
        {"nan and inf", sections + "1\n0 nan inf 1 1 0 0 0 0 1 0 0 X\n"},
        {"huge counts", "0\t0\t0\nLINE_INFO\t2147483647\nLABEL_STRING\t99999999999\nBLOCK_INFO\t2147483647\n"},
        {"zero bytes", std::string(kZeros, sizeof kZeros - 1)},
    };
    // Every case writes over the same g.rpt, so each load sees only its own bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(drive.rpt() / "g.rpt", c.bytes);
        // Reads in the order drawing does, lines, then labels, then blocks, each loop stopping at
        // the first failed read; a case passes by loading or by throwing TemplateError or
        // ConversionError, and any other outcome fails the test.
        try {
            Quillo q("c:\\kmv\\rpt\\g.rpt", 1);
            LineInfo line;
            for (int i = 0; i < q.lineCount && q.file.readLine(line); ++i) {
            }
            int labels = 0;
            q.file.readSectionHeader(labels);
            FrameInfo frame;
            for (int i = 0; i < labels && q.file.readFrame(frame, kCaptionLimit); ++i) {
            }
            q.ReadBlocks();
            // The block count must equal the records actually placed, and no placed name may
            // exceed kBlockNameLimit.
            EXPECT_EQ(q.blockCount, static_cast<int>(q.blocks.size()));
            for (const FrameInfo& f : q.blocks) EXPECT_LE(f.label.size(), kBlockNameLimit);
        } catch (const TemplateError&) {
        } catch (const ConversionError&) {
        }
    }
}

}  // namespace
}  // namespace quillo
