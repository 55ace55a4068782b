#pragma once
// Printing a whole job without a window: every page once, in page order, as
// one print run (DrawMode 0 for its length, as it was afterwards).

#include <QString>

#include "paper_setup.h"
#include "preview_pages.h"

namespace quillo {

// On the CUPS printer of that name. False (after a message) when the printer
// does not exist or a sheet could not be printed.
bool printJobPages(PreviewPages& pages, const QString& printerName,
                   PaperTable table = PaperTable::Runner);

// Into the PDF file, drawn at dpi dots per inch. False (after a message)
// when the file cannot be written or a sheet could not be drawn. A job
// without pages writes no file.
bool printJobPagesToPdf(PreviewPages& pages, const QString& file, int dpi = 600,
                        PaperTable table = PaperTable::Runner);

}  // namespace quillo
