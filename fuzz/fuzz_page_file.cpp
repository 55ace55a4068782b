// A page data file of any bytes: every record it yields placed on an engine
// with a small fixed template, as the rendering pass places them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "page_data.h"
#include "preview_pages.h"
#include "quillo.h"

using namespace quillo;

namespace {

// Blocks of every writing style and distribution, a picture block, and two
// blocks of the same name.
const std::string kTemplate =
    "0\t10\t20\t1\t2\n"
    "LINE_INFO\t1\n0\t1\t0.0\t0.0\t100.0\t0.0\t\n"
    "LABEL_STRING\t1\n0\t0.0\t0.0\t50.0\t10.0\t0.0\t0.0\t1\t1\t5.0\t1.0\t1.0\tTitle\n"
    "BLOCK_INFO\t8\n"
    "0\t0.0\t0.0\t50.0\t10.0\t0.0\t0.0\t0\t0\t5.0\t0.0\t0.0\tName\n"
    "1\t0.0\t10.0\t50.0\t10.0\t1.0\t0.5\t3\t1\t4.0\t1.0\t1.0\tWide\n"
    "2\t0.0\t20.0\t10.0\t60.0\t1.0\t0.5\t4\t2\t5.0\t1.0\t1.0\tTall\n"
    "3\t10.0\t20.0\t10.0\t60.0\t0.0\t0.0\t7\t3\t6.0\t0.0\t0.0\tTurned\n"
    "0\t60.0\t0.0\t0.1\t0.1\t0.0\t0.0\t5\t4\t9.0\t0.0\t0.0\tTiny\n"
    "0\t0.0\t90.0\t30.0\t30.0\t0.0\t0.0\t0\t0\t5.0\t0.0\t0.0\tLogo\n"
    "0\t0.0\t0.0\t20.0\t10.0\t0.0\t0.0\t6\t0\t5.0\t0.0\t0.0\tName\n"
    "1\t0.0\t0.0\t1e30\t-1e30\t1e30\t0.0\t2\t4\t1e30\t-1e30\t0.0\tHuge\n";

struct Setup {
    Setup() {
        const auto& drive = fuzz::fuzzDrive();
        fuzz::writeBytes(drive / "kmv" / "rpt" / "fixed.rpt", kTemplate);
        fuzz::writeBytes(drive / "kmv" / "tmp" / "logo.bmp", std::string("BM"));
        engine = std::make_unique<Quillo>("c:\\kmv\\rpt\\fixed.rpt", 1);
        engine->device = &device;
        engine->resolution = 300;
        engine->DrawLines();  // the blocks follow the lines and captions
        engine->DrawLabels();
        engine->ReadBlocks();
        if (engine->blockCount != 8) fuzz::fail("the fixed template did not load");
    }
    fuzz::NullDevice device;
    std::unique_ptr<Quillo> engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Setup setup;
    const auto path = fuzz::fuzzDrive() / "kmv" / "tmp" / "page.rpt";
    fuzz::writeBytes(path, data, size);

    PreviewPages pages;
    pages.DrawMode = size % 2;
    PageFileReader reader;
    if (!reader.open(path.string())) fuzz::fail("the page file did not open");
    PageRecord record;
    while (reader.next(record)) {
        if (record.text.size() > kPageTextLimit) fuzz::fail("a record text beyond the limit");
        setup.engine->DrawField(record.fieldName, record.text, record.x, record.y);
    }
    return 0;
}
