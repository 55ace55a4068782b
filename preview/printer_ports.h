#pragma once
// Printer ports of the engine: a CUPS printer through QPrinter, and a PDF
// file through QPdfWriter. Both set every sheet up for the paper size code
// of its template (paper_setup.h).

#include <QString>
#include <memory>
#include <string>

#include "paper_setup.h"
#include "printer_port.h"

namespace quillo {

// A port on the printer of that name (as the printer list shows it), or
// nullptr when the system has no such printer.
std::unique_ptr<PrinterPort> makeQtPrinterPort(const QString& printerName,
                                               PaperTable table = PaperTable::Runner);

// A port writing every sheet, in order, into one PDF file, each page with
// its own paper size and orientation; dpi is the drawing resolution. The
// file is written when the first sheet begins.
std::unique_ptr<PrinterPort> makePdfPort(const QString& file, int dpi = 600,
                                         PaperTable table = PaperTable::Runner);

// Makes print runs of the preview window use Qt printer ports.
void installQtPrinterPorts(PaperTable table = PaperTable::Runner);

// Printer names travel through the engine as Big5 bytes like every text.
std::string printerNameBytes(const QString& name);
QString printerNameText(const std::string& bytes);

}  // namespace quillo
