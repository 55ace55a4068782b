/*
 * Runs a job without a window by acting as its JobHost: RunJobFile gets a fresh HeadlessPages
 * through replacePreview and, at the end of the job, calls renderPages. renderPages sends the
 * pages to each requested output in turn: PNG files, a trace, a PDF, then a printer. Each output
 * sets DrawMode for itself, and the job's own mode is put back afterwards. A failing output clears
 * ok_, but the outputs after it still run. runHeadless turns the job's outcome and ok_ into the
 * exit status.
 */
#include "headless_run.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <iostream>
#include <memory>

#include "big5_codec.h"
#include "job_file.h"
#include "main_form.h"
#include "painter_device.h"
#include "printer_port.h"
#include "printer_job.h"
#include "printer_ports.h"
#include "render_pass.h"
#include "trace_device.h"

namespace quillo {

namespace {

// Pages with a screen image of their own (or the trace as the screen).
class HeadlessPages : public PreviewPages {
public:
    // Each page gets a new white image. The old device is dropped before its painter because it
    // draws through that painter. While screenOverride is set, that device takes all drawing and
    // no image is made.
    Device* screenDevice(int width, int height) override {
        if (screenOverride) return screenOverride;
        device.reset();
        painter.reset();
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        device = std::make_unique<PainterDevice>(*painter, 114, true);
        return device.get();
    }
    // Ends the painter so the image is complete before it is saved.
    void finishImage() {
        device.reset();
        painter.reset();
    }

    Device* screenOverride = nullptr;
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<PainterDevice> device;
};

class HeadlessHost : public JobHost {
public:
    explicit HeadlessHost(const RunnerOptions& options) : options_(options) {}

    PreviewPages& replacePreview() override {
        pages_.reset();
        pages_ = std::make_unique<HeadlessPages>();
        return *pages_;
    }

    void renderPages() override {
        if (!pages_) return;
        const int mode = pages_->DrawMode;
        // Only modes 0 and 1 produce output; any other mode leaves every output unwritten and ok_
        // unchanged.
        if (mode != 0 && mode != 1) return;  // such a job shows and prints nothing
        if (!options_.pngDir.empty()) ok_ = writePngs() && ok_;
        if (!options_.traceFile.empty()) ok_ = writeTrace() && ok_;
        if (!options_.pdfFile.empty()) ok_ = writePdf() && ok_;
        if (!options_.printer.empty()) ok_ = print() && ok_;
        pages_->DrawMode = mode;
    }

    bool ok() const { return ok_; }

private:
    bool writePngs() {
        QDir dir;
        if (!dir.mkpath(QString::fromStdString(options_.pngDir))) {
            std::cerr << "quillorun: cannot create " << options_.pngDir << "\n";
            return false;
        }
        pages_->DrawMode = 1;
        bool ok = true;
        // lastPageIndex is inclusive: with lastPageIndex 2, page-1.png to page-3.png are written.
        for (int i = 0; i <= pages_->lastPageIndex; ++i) {
            pages_->currentPageIndex = i;
            DrawScreenPage(*pages_);
            pages_->finishImage();
            const QString file = QString::fromStdString(options_.pngDir) + QString("/page-%1.png").arg(i + 1);
            if (!pages_->image.save(file, "PNG")) {
                std::cerr << "quillorun: cannot write " << file.toStdString() << "\n";
                ok = false;
            }
        }
        return ok;
    }

    bool writeTrace() {
        std::ofstream file;
        std::ostream* out = &std::cout;
        // A trace file of "-" goes to standard output.
        if (options_.traceFile != "-") {
            file.open(options_.traceFile, std::ios::binary | std::ios::trunc);
            if (!file) {
                std::cerr << "quillorun: cannot write " << options_.traceFile << "\n";
                return false;
            }
            out = &file;
        }
        bool ok = true;
        if (options_.screen) {
            TraceDevice trace(*out);
            pages_->screenOverride = &trace;
            pages_->DrawMode = 1;
            for (int i = 0; i <= pages_->lastPageIndex; ++i) {
                pages_->currentPageIndex = i;
                DrawScreenPage(*pages_);
            }
            pages_->screenOverride = nullptr;
        } else {
            std::ostream& stream = *out;
            const int dpi = options_.dpi;
            // The factory refers to this function's stream, so it is removed right after
            // PrintPages, before the stream goes out of scope.
            setPrinterPortFactory([&stream, dpi](const std::string&) {
                return std::unique_ptr<PrinterPort>(std::make_unique<TracePrinterPort>(stream, dpi));
            });
            pages_->DrawMode = 0;
            ok = PrintPages(*pages_, 0, -1, 1, 1);
            setPrinterPortFactory(nullptr);
        }
        out->flush();
        return ok && out->good();
    }

    bool writePdf() {
        const QString file = QString::fromStdString(options_.pdfFile);
        if (options_.screen) {
            // Every sheet of the screen pass goes into the one PDF port at 114 dpi.
            setPrinterPortFactory([file](const std::string&) { return makePdfPort(file, 114); });
            bool ok = true;
            // The screen pass onto PDF pages: red template, second offsets.
            pages_->DrawMode = 1;
            auto engine = std::make_unique<Quillo>();
            for (int i = 0; i <= pages_->lastPageIndex; ++i)
                ok = DrawPageFromFile(engine, *pages_, i,
                                      engine->printing() ? DeviceStep::FurtherSheet : DeviceStep::FirstSheet) && ok;
            engine.reset();
            setPrinterPortFactory(nullptr);
            return ok;
        }
        // Without --screen the job is printed into the PDF in DrawMode 0 at the --dpi resolution.
        return printJobPagesToPdf(*pages_, file, options_.dpi);
    }

    bool print() { return printJobPages(*pages_, QString::fromStdString(options_.printer)); }

    const RunnerOptions& options_;
    std::unique_ptr<HeadlessPages> pages_;
    bool ok_ = true;
};

}  // namespace

int runHeadless(const RunnerOptions& options) {
    HeadlessHost host(options);
    // The mapped host path is opened, and the Big5 form of the given path is what messages name.
    const JobOutcome outcome = RunJobFile(jobHostPath(options.jobPath), utf8ToBig5(options.jobPath), host);
    switch (outcome.status) {
        case JobOutcome::Status::CannotOpen: return 1;
        case JobOutcome::Status::Stopped:
            std::cerr << big5ToUtf8(outcome.error) << "\n";
            return 1;
        case JobOutcome::Status::Ran: break;
    }
    // 3 when the job ran but an output failed.
    return host.ok() ? 0 : 3;
}

}  // namespace quillo
