#include "printer_job.h"

#include <QFile>
#include <QFileInfo>

#include "big5_codec.h"
#include "messages.h"
#include "printer_ports.h"

namespace quillo {

namespace {

// Lends one port to the print run, so that its state can be read after the
// run's engine has gone.
class LentPort : public PrinterPort {
public:
    explicit LentPort(PrinterPort& port, bool& begun) : port_(port), begun_(begun) {}
    Device* beginDocument(const std::string& documentName, int paperCode) override {
        begun_ = true;
        return port_.beginDocument(documentName, paperCode);
    }
    Device* nextPage(int paperCode) override { return port_.nextPage(paperCode); }
    void endDocument() override { port_.endDocument(); }
    int resolution() const override { return port_.resolution(); }
    bool ok() const override { return port_.ok(); }

private:
    PrinterPort& port_;
    bool& begun_;
};

// One print run of every page on port; the printer ports of the table are
// installed again afterwards.
bool runOnPort(PreviewPages& pages, PrinterPort& port, PaperTable table, bool& begun) {
    setPrinterPortFactory([&port, &begun](const std::string&) -> std::unique_ptr<PrinterPort> {
        return std::make_unique<LentPort>(port, begun);
    });
    const int drawMode = pages.DrawMode;
    pages.DrawMode = 0;
    const bool printed = pages.PrintPages(0, -1, 1, 1);
    pages.DrawMode = drawMode;
    port.endDocument();
    installQtPrinterPorts(table);
    return printed && port.ok();
}

std::string big5Of(const QString& text) { return ucs4ToBig5(text.toStdU32String()); }

}  // namespace

bool printJobPages(PreviewPages& pages, const QString& printerName, PaperTable table) {
    const std::unique_ptr<PrinterPort> port = makeQtPrinterPort(printerName, table);
    if (!port) {
        ShowMessage(BoxKind::Error, "Error Message",
                    "No printer could be used: " + big5Of(printerName));
        return false;
    }
    const std::string chosen = pages.printerName;
    pages.printerName = printerNameBytes(printerName);
    bool begun = false;
    const bool ok = runOnPort(pages, *port, table, begun);
    pages.printerName = chosen;
    return ok;
}

bool printJobPagesToPdf(PreviewPages& pages, const QString& file, int dpi, PaperTable table) {
    // Find out now, without touching an existing file, whether it can be
    // written; a job without pages then leaves no empty file behind.
    const bool existed = QFileInfo::exists(file);
    {
        QFile probe(file);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
            ShowMessage(BoxKind::Error, "Error Message",
                        "Cannot write the PDF file " + big5Of(file) + ": " + big5Of(probe.errorString()));
            return false;
        }
    }
    const std::unique_ptr<PrinterPort> port = makePdfPort(file, dpi, table);
    const std::string chosen = pages.printerName;
    pages.printerName = big5Of(file);
    bool begun = false;
    const bool ok = runOnPort(pages, *port, table, begun);
    pages.printerName = chosen;
    if (!begun && !existed) QFile::remove(file);
    return ok;
}

}  // namespace quillo
