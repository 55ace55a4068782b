#include "preview_pages.h"

#include <cstdio>
#include <ctime>

#include "host_paths.h"
#include "render_pass.h"

namespace quillo {

PreviewPages* PreviewForm = nullptr;

namespace {
PrinterPortFactory& portFactory() {
    static PrinterPortFactory f;
    return f;
}
}  // namespace

void setPrinterPortFactory(PrinterPortFactory factory) { portFactory() = std::move(factory); }

std::string& documentName() {
    static std::string name;
    return name;
}

PreviewPages::PreviewPages() {
    tempBase = "\\KMV\\Tmp\\" + std::to_string(static_cast<long long>(std::time(nullptr)));
    PreviewForm = this;
}

PreviewPages::~PreviewPages() {
    if (PreviewForm == this) PreviewForm = nullptr;
    for (int i = 0; i <= lastPageIndex; ++i) std::remove(toHostPath(pageFileName(i)).c_str());
}

std::string PreviewPages::pageFileName(int index) const {
    return "c:" + tempBase + std::to_string(index) + ".rpt";
}

void PreviewPages::RenderPages() {
    if (DrawMode == 1) DrawScreenPage(*this);
    else if (DrawMode == 0) quillo::PrintPages(*this, 0, -1, 1, 1);
}

bool PreviewPages::PrintPages(int first, int last, int sets, int repeats) {
    return quillo::PrintPages(*this, first, last, sets, repeats);
}

Device* PreviewPages::screenDevice(int, int) { return nullptr; }

std::unique_ptr<PrinterPort> PreviewPages::openPrinterPort() {
    if (!portFactory()) return nullptr;
    return portFactory()(printerName);
}

}  // namespace quillo
