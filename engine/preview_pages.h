#pragma once
// The non-window half of the preview window: it owns a job's pages. Its
// tempBase names the page data files, lastPageIndex counts the pages started,
// and its destruction deletes the files of pages 0..lastPageIndex. The engine
// reaches the current one through the global PreviewForm.

#include <functional>
#include <memory>
#include <string>

#include "device.h"
#include "printer_port.h"

namespace quillo {

class PreviewPages {
public:
    PreviewPages();
    virtual ~PreviewPages();
    PreviewPages(const PreviewPages&) = delete;
    PreviewPages& operator=(const PreviewPages&) = delete;

    int DrawMode = 0;
    std::string tempBase;        // "\KMV\Tmp\" + seconds since 1970 at creation
    int lastPageIndex = -1;
    int currentPageIndex = 0;
    std::string printerName;
    // The longest record text the render pass reads (bytes).
    std::size_t pageTextLimit = 1998;

    // "c:" + tempBase + index + ".rpt": the DOS path of a page data file.
    std::string pageFileName(int index) const;
    // Its host path. The folder is mapped once per window: a job of many
    // pages must not search the page folder for every record.
    std::string pageFileHostPath(int index) const;

    // The rendering pass: DrawMode 1 draws page E1 (currentPageIndex) on the
    // screen image, DrawMode 0 prints every page once, other values nothing.
    // The window adds its labels, buttons and modal showing.
    virtual void RenderPages();
    // The print loop (first..last, last -1 for all; sets passes, repeats
    // sheets of each page). Prints only while DrawMode is 0. False when the
    // printer or the output failed.
    virtual bool PrintPages(int first, int last, int sets, int repeats);

    // The window side. OpenScreenDevice sizes the page image and draws on
    // the device this returns; nullptr when there is no screen image.
    virtual Device* screenDevice(int width, int height);
    // The page image must repaint (after a message box interrupted a page).
    virtual void invalidateImage() {}
    // A port for printerName; nullptr when there is none.
    virtual std::unique_ptr<PrinterPort> openPrinterPort();

private:
    mutable std::string hostFolder_;
};

// The current preview window's pages, or nullptr.
extern PreviewPages* PreviewForm;

// How printer ports are made for a printer name. Installed by the platform
// (Qt printer, PDF writer, trace); without it nothing can be printed.
using PrinterPortFactory = std::function<std::unique_ptr<PrinterPort>(const std::string& printerName)>;
void setPrinterPortFactory(PrinterPortFactory factory);

// Makes page file names of this process its own: programs started in the
// same second (by the calling application) never share page data files.
// The platform sets it to the process id at start-up.
void setPageFileTag(const std::string& tag);

// The name under which print documents go to the spooler: the template of
// the first sheet printed in this program run, kept for later runs.
std::string& documentName();

}  // namespace quillo
