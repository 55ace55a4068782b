// The port on a PDF file: every sheet becomes a page of its own paper size
// and orientation. A PDF has no unprintable edge, so the origin is the
// corner of the paper; codes that keep the printer's paper get A4.

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "big5_codec.h"
#include "painter_device.h"
#include "printer_ports.h"

namespace quillo {

namespace {

// beginDocument opens the writer and the painter, nextPage sets the next sheet's layout and starts
// a new page, and endDocument closes both. Once any step fails, ok_ stays false, and device_ is
// dropped before each page change.
class PdfPort : public PrinterPort {
public:
    PdfPort(const QString& file, int dpi, PaperTable table) : file_(file), dpi_(dpi), table_(table) {}
    ~PdfPort() override { endDocument(); }

    Device* beginDocument(const std::string& documentName, int paperCode) override {
        // Calling endDocument first means a second beginDocument closes the earlier file and
        // painter before the writer is replaced.
        endDocument();
        writer_ = std::make_unique<QPdfWriter>(file_);
        writer_->setResolution(dpi_);
        writer_->setTitle(QString::fromStdU32String(big5ToUcs4(documentName)));
        writer_->setCreator(QStringLiteral("quillorun"));
        // The layout is set before the painter begins, because the painter starts on the first
        // page; on failure no device is returned.
        if (!setSheet(paperCode) || !painter_.begin(writer_.get())) {
            writer_.reset();
            ok_ = false;
            return nullptr;
        }
        resolution_ = writer_->resolution();
        return newDevice();
    }

    Device* nextPage(int paperCode) override {
        // After a failed begin or a finished document the painter is inactive, so no page is
        // added.
        if (!painter_.isActive()) return nullptr;
        device_.reset();
        if (!setSheet(paperCode) || !writer_->newPage()) {
            ok_ = false;
            return nullptr;
        }
        return newDevice();
    }

    void endDocument() override {
        device_.reset();
        if (painter_.isActive() && !painter_.end()) ok_ = false;
        writer_.reset();
    }

    int resolution() const override { return resolution_; }
    bool ok() const override { return ok_; }

private:
    bool setSheet(int paperCode) {
        // The paper for codes that keep the printer's paper: A4 portrait, with no margins.
        const QPageLayout printerPaper(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return writer_->setPageLayout(sheetLayout(paperCode, table_, printerPaper));
    }

    Device* newDevice() {
        device_ = std::make_unique<PainterDevice>(painter_, resolution_, false);
        return device_.get();
    }

    QString file_;
    int dpi_;
    PaperTable table_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::unique_ptr<PainterDevice> device_;
    int resolution_ = 0;
    bool ok_ = true;
};

}  // namespace

std::unique_ptr<PrinterPort> makePdfPort(const QString& file, int dpi, PaperTable table) {
    // A dpi of zero or less falls back to 600.
    return std::make_unique<PdfPort>(file, dpi > 0 ? dpi : 600, table);
}

}  // namespace quillo
