/*
 * Draws one page from its page data file. The file names the template; the engine loads it, draws
 * the template's lines and captions, reads its block table, and then places each field record of
 * the page. The screen step builds a fresh engine for each page. The printer steps keep one engine
 * across sheets, reloading each page's template and then beginning or continuing the printer
 * document. PrintPages drives those steps over sets, pages and repeats, and ends the document by
 * destroying the engine.
 */
#include "render_pass.h"

#include "host_paths.h"
#include "messages.h"
#include "page_data.h"

namespace quillo {

namespace {

void report(Device* device, const std::string& text) {
    if (device) device->notice(text);
    ShowMessage(BoxKind::Error, "Error Message", text);
}

// Paper codes 4 and 5 clear to 1999 on each axis, and every other code clears to 2000.
void clearScreen(Quillo& engine) {
    if (!engine.device) return;
    // The classic clearing rectangle: a 2000 x 2000 image keeps its last
    // column and row.
    const bool large = engine.header.size == 4 || engine.header.size == 5;
    const int edge = large ? 1999 : 2000;
    engine.device->fillWhite(0, 0, edge, edge);
}

void drawRecords(Quillo& engine, PageFileReader& reader) {
    PageRecord record;
    while (reader.next(record)) engine.DrawField(record.fieldName, record.text, record.x, record.y);
}

}  // namespace

bool DrawPageFromFile(std::unique_ptr<Quillo>& engine, PreviewPages& pages, int pageIndex,
                      DeviceStep step) {
    const std::string pageName = pages.pageFileName(pageIndex);
    PageFileReader reader(pages.pageTextLimit);
    const bool haveFile = reader.open(pages.pageFileHostPath(pageIndex));

    if (step == DeviceStep::Screen) {
        if (haveFile) {
            try {
                // When the template cannot be loaded, an empty engine still opens the screen
                // device, so the page image is cleared and carries the error notice.
                engine = std::make_unique<Quillo>(reader.templatePath(), 1);
            } catch (const std::exception& e) {
                engine = std::make_unique<Quillo>();
                engine->OpenScreenDevice(pages);
                clearScreen(*engine);
                report(engine->device, e.what());
                return false;
            }
        } else {
            engine = std::make_unique<Quillo>();
        }
        engine->OpenScreenDevice(pages);
        clearScreen(*engine);
        if (!haveFile) {
            // An empty page rather than nothing: the job started no such page.
            if (engine->device) engine->device->notice("Can not open file\nfilename = " + pageName);
            return false;
        }
        if (engine->device)
            engine->device->sheetBegins({pageIndex + 1, engine->header.size, engine->resolution,
                                         pages.DrawMode, reader.templatePath()});
    } else {
        if (!haveFile) {
            ShowMessage(BoxKind::Error, "Open File Error", "Can not open file\nfilename = " + pageName);
            return false;
        }
        // The template is reloaded for every sheet because each page names its own; on failure it
        // is closed again, so loaded() is false back in PrintPages.
        engine->CloseTemplate();
        try {
            engine->ReloadTemplate(reader.templatePath());
        } catch (const std::exception& e) {
            engine->CloseTemplate();
            ShowMessage(BoxKind::Error, "Error Message", e.what());
            return false;
        }
        const bool begun = step == DeviceStep::FirstSheet ? engine->BeginPrinterDocument()
                                                          : engine->NextPrinterPage();
        if (!begun) return false;
        engine->device->sheetBegins({pageIndex + 1, engine->header.size, engine->resolution,
                                     pages.DrawMode, reader.templatePath()});
    }

    if (!engine->device) return false;
    // Lines, labels, block table, then the page's records: the template reader only moves forward,
    // so this order must follow the file's sections.
    engine->DrawLines();
    engine->DrawLabels();
    engine->ReadBlocks();
    drawRecords(*engine, reader);
    return true;
}

bool DrawScreenPage(PreviewPages& pages) {
    std::unique_ptr<Quillo> engine;
    return DrawPageFromFile(engine, pages, pages.currentPageIndex, DeviceStep::Screen);
}

// Last -1 replaces first too, giving pages 0..lastPageIndex. Sheets go out set by set and page by
// page, each page repeated: sets 2, pages 0..1 and repeats 2 print 0,0,1,1,0,0,1,1.
bool PrintPages(PreviewPages& pages, int first, int last, int sets, int repeats) {
    if (last == -1) {
        first = 0;
        last = pages.lastPageIndex;
    }
    if (pages.DrawMode != 0) return true;
    auto engine = std::make_unique<Quillo>();
    bool ok = true;
    for (int s = 1; s <= sets; ++s)
        for (int j = first; j <= last; ++j)
            for (int r = 1; r <= repeats; ++r) {
                // The first sheet that draws begins the document.
                const DeviceStep step =
                    engine->printing() ? DeviceStep::FurtherSheet : DeviceStep::FirstSheet;
                // A page that fails is skipped and the run goes on, but the result becomes false.
                if (DrawPageFromFile(engine, pages, j, step)) continue;
                ok = false;
                // A loaded template with no printer port held means the document itself could not
                // begin, so the whole run stops here.
                if (engine->loaded() && !engine->printing()) {
                    // The template loaded but no document could be begun.
                    ShowMessage(BoxKind::Error, "Error Message",
                                pages.printerName.empty()
                                    ? "No printer to print on: no printer is installed or chosen"
                                    : "No printer could be used: " + pages.printerName);
                    return false;
                }
            }
    engine.reset();  // ends the print document
    return ok;
}

}  // namespace quillo
