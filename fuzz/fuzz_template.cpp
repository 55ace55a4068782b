// A template file of any bytes: loaded, its lines, captions and blocks read
// and drawn, and a few fields placed into its blocks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "preview_pages.h"
#include "quillo.h"

using namespace quillo;

namespace {

void placeFields(Quillo& engine) {
    // Text with double-byte characters, a line-break marker and a lone lead byte.
    static const std::string kText = "AB\xA4\xA4\xA4\xE5~~12\xA1\x40 x\xA4";
    std::vector<std::string> names;
    for (const FrameInfo& block : engine.blocks) names.push_back(block.label);
    names.push_back("");
    names.push_back("NoSuchBlock");
    for (const std::string& name : names) {
        engine.DrawField(name, kText, 0.0f, 0.0f);
        engine.DrawField(name, "", 1.5f, -2.0f);
        engine.DrawField("AddPicture" + name, "AddPicturec:\\kmv\\tmp\\none.bmp/10/5", 0.0f, 0.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto& drive = fuzz::fuzzDrive();
    fuzz::writeBytes(drive / "kmv" / "rpt" / "fuzz.rpt", data, size);

    // Odd sizes draw as the screen does (with its extra shift), even ones as the printer.
    PreviewPages pages;
    pages.DrawMode = size % 2;

    fuzz::NullDevice device;
    try {
        Quillo engine("c:\\kmv\\rpt\\fuzz.rpt", 1);
        engine.device = &device;
        engine.resolution = size % 3 == 0 ? 114 : 600;
        engine.DrawLines();
        engine.DrawLabels();
        engine.ReadBlocks();
        placeFields(engine);
        engine.device = nullptr;
    } catch (const TemplateError&) {
    } catch (const ConversionError&) {
    }
    return 0;
}
