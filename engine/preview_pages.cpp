/*
 * Keeps the page files of one preview window and the process-wide hooks around them. Constructing
 * a PreviewPages registers it as PreviewForm. Destroying it clears PreviewForm only if it is still
 * the registered object, and deletes the files of pages 0 through lastPageIndex. File names are
 * DOS paths under a base made from the time and counters. The host folder is mapped on first use
 * and cached. RenderPages draws on screen or prints according to DrawMode.
 */
#include "preview_pages.h"

#include <cstdio>
#include <ctime>

#include "host_paths.h"
#include "render_pass.h"

namespace quillo {

PreviewPages* PreviewForm = nullptr;

namespace {
std::string& pageFileTag() {
    static std::string tag;
    return tag;
}

PrinterPortFactory& portFactory() {
    static PrinterPortFactory f;
    return f;
}
}  // namespace

void setPageFileTag(const std::string& tag) { pageFileTag() = tag; }

void setPrinterPortFactory(PrinterPortFactory factory) { portFactory() = std::move(factory); }

std::string& documentName() {
    static std::string name;
    return name;
}

PreviewPages::PreviewPages() {
    // Seconds since 1970, then what keeps windows apart: the process's tag
    // and a count of the windows it made, closed by "_" so that the page
    // index that follows stays unambiguous.
    static long long windows = 0;
    // With 1000 seconds, tag "p" and the third window, the base is "\KMV\Tmp\1000_p_3_", and page
    // 2 is "c:\KMV\Tmp\1000_p_3_2.rpt".
    tempBase = "\\KMV\\Tmp\\" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (!pageFileTag().empty()) tempBase += "_" + pageFileTag();
    tempBase += "_" + std::to_string(++windows) + "_";
    PreviewForm = this;
}

PreviewPages::~PreviewPages() {
    if (PreviewForm == this) PreviewForm = nullptr;
    // std::remove's result is ignored, so a page file that was never written is passed over.
    for (int i = 0; i <= lastPageIndex; ++i) std::remove(pageFileHostPath(i).c_str());
}

std::string PreviewPages::pageFileName(int index) const {
    return "c:" + tempBase + std::to_string(index) + ".rpt";
}

std::string PreviewPages::pageFileHostPath(int index) const {
    const std::size_t slash = tempBase.rfind('\\');
    // The folder is mapped once and cached, so a mapper installed later does not change this
    // window's paths.
    if (hostFolder_.empty()) hostFolder_ = toHostPath("c:" + tempBase.substr(0, slash));
    return hostFolder_ + "/" + tempBase.substr(slash + 1) + std::to_string(index) + ".rpt";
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
    // With no factory installed, no port is opened and nullptr is returned.
    if (!portFactory()) return nullptr;
    return portFactory()(printerName);
}

}  // namespace quillo
