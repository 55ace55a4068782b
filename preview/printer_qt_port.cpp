// The port on a CUPS printer. CUPS gives a job one paper size: Qt sends the
// last sheet's paper as the job's media and CUPS fits every page onto it.
// So a print run whose sheets change paper goes out as consecutive jobs, one
// per run of sheets on the same paper, all under the same title; a change of
// orientation on the same paper stays within its job.

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "big5_codec.h"
#include "painter_device.h"
#include "preview_pages.h"
#include "printer_ports.h"

namespace quillo {

namespace {

class QtPrinterPort : public PrinterPort {
public:
    QtPrinterPort(const QPrinterInfo& info, PaperTable table) : info_(info), table_(table) {}
    ~QtPrinterPort() override { endDocument(); }

    Device* beginDocument(const std::string& documentName, int paperCode) override {
        endDocument();
        title_ = QString::fromStdU32String(big5ToUcs4(documentName));
        {
            // The printer's own paper and orientation: what codes that do
            // not name a paper keep.
            QPrinter probe(info_, QPrinter::HighResolution);
            printerDefault_ = probe.pageLayout();
        }
        return startJob(sheetLayout(paperCode, table_, printerDefault_));
    }

    Device* nextPage(int paperCode) override {
        const QPageLayout sheet = sheetLayout(paperCode, table_, printerDefault_);
        if (!painter_.isActive()) return startJob(sheet);  // the last sheet failed
        if (samePaper(sheet, current_) && applyLayout(*printer_, sheet)) {
            if (!printer_->newPage()) return fail();
            current_ = sheet;
            device_ = std::make_unique<PainterDevice>(painter_, resolution_, false);
            return device_.get();
        }
        finishJob();
        return startJob(sheet);
    }

    void endDocument() override { finishJob(); }

    int resolution() const override { return resolution_; }
    bool ok() const override { return ok_; }

private:
    // Sets the sheet's paper and orientation, the margins at the printer's
    // unprintable edges (the origin is the corner of the printable area).
    // False when the printer did not take it.
    static bool applyLayout(QPrinter& printer, const QPageLayout& sheet) {
        const QPageLayout fed = fedLayout(sheet);
        bool taken = printer.setPageOrientation(fed.orientation());
        taken = printer.setPageSize(fed.pageSize()) && taken;
        const QPageLayout now = printer.pageLayout();
        printer.setPageMargins(now.minimumMargins(), now.units());
        return taken && printer.pageLayout().orientation() == fed.orientation() &&
               printer.pageLayout().pageSize().isEquivalentTo(fed.pageSize());
    }

    Device* startJob(const QPageLayout& sheet) {
        device_.reset();
        printer_ = std::make_unique<QPrinter>(info_, QPrinter::HighResolution);
        printer_->setDocName(title_);
        printer_->setFullPage(false);
        // A paper the printer does not take leaves its own: the sheet is
        // printed on what the printer has, as a driver would.
        applyLayout(*printer_, sheet);
        if (!painter_.begin(printer_.get())) {
            printer_.reset();
            return fail();
        }
        if (resolution_ == 0) resolution_ = printer_->resolution();
        current_ = sheet;
        device_ = std::make_unique<PainterDevice>(painter_, resolution_, false);
        return device_.get();
    }

    // Hands the job to the spooler.
    void finishJob() {
        device_.reset();
        if (painter_.isActive() && !painter_.end()) ok_ = false;
        if (printer_ && printer_->printerState() == QPrinter::Error) ok_ = false;
        printer_.reset();
    }

    Device* fail() {
        ok_ = false;
        finishJob();
        return nullptr;
    }

    QPrinterInfo info_;
    PaperTable table_;
    QString title_;
    QPageLayout printerDefault_;
    QPageLayout current_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::unique_ptr<PainterDevice> device_;
    int resolution_ = 0;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<PrinterPort> makeQtPrinterPort(const QString& printerName, PaperTable table) {
    if (printerName.isEmpty()) return nullptr;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) return nullptr;
    return std::make_unique<QtPrinterPort>(info, table);
}

void installQtPrinterPorts(PaperTable table) {
    setPrinterPortFactory([table](const std::string& printerName) {
        return makeQtPrinterPort(printerNameText(printerName), table);
    });
}

std::string printerNameBytes(const QString& name) { return ucs4ToBig5(name.toStdU32String()); }

QString printerNameText(const std::string& bytes) {
    return QString::fromStdU32String(big5ToUcs4(bytes));
}

}  // namespace quillo
