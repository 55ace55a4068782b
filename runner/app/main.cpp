// quillorun: runs a print job, shows its pages and prints them; or, with an
// output option, runs it with no window.
#include <QApplication>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "dos_path.h"
#include "fonts.h"
#include "headless_run.h"
#include "main_form.h"
#include "message_boxes.h"
#include "printer_form.h"
#include "preview_pages.h"
#include "printer_ports.h"
#include "run_journal.h"

namespace {

constexpr const char* kUsage =
    "usage: quillorun [--pdf FILE | --png DIR | --trace FILE | --print PRINTER] "
    "[--screen] [--dpi N] [--root DIR] JOBFILE\n"
    "       quillorun --recover [--root DIR]\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = quillo::parseCommandLine(args, error);
    // A usage error prints the message and the usage text and exits with 2.
    if (!options) {
        std::fprintf(stderr, "quillorun: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const bool headless = options->headless();
    // Windowless runs need no display.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName("quillorun");
    // --root makes a host folder stand for drive C; it is set before the path mapper and the fixed
    // folders are installed.
    if (!options->root.empty()) quillo::setDriveRoot('C', options->root);
    quillo::installPathMapper();
    quillo::ensureFixedFolders();
    quillo::registerFontSubstitutions();
    quillo::installMessageBoxes(headless);
    quillo::setPageFileTag(std::to_string(QCoreApplication::applicationPid()));

    // Put back what a run that died left set aside, and say so.
    const std::string pageFolder = quillo::mapDosPath("c:\\KMV\\Tmp");
    // Recovery runs on every start, not only with --recover, which just stops after it.
    for (const std::string& line : quillo::tryRecover(pageFolder)) std::fprintf(stderr, "quillorun: %s\n", line.c_str());
    if (options->recover) return 0;

    if (headless) {
        // A windowless run without a job path is a usage error, status 2.
        if (options->jobPath.empty()) {
            std::fprintf(stderr, "quillorun: no job file\n%s", kUsage);
            return 2;
        }
        try {
            // An exception escaping the windowless run ends it with status 1.
            return quillo::runHeadless(*options);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quillorun: %s\n", e.what());
            return 1;
        }
    }

    quillo::installQtPrinterPorts();
    auto printerForm = std::make_unique<quillo::TPrinterForm>();
    // The global PrinterForm points at this form only while the window runs; it is cleared before
    // the unique_ptr deletes the form at the end of main.
    quillo::PrinterForm = printerForm.get();
    int status = 0;
    {
        quillo::TMainForm mainForm(options->jobPath);
        mainForm.show();
        try {
            app.exec();
        } catch (const std::exception& e) {
            // What reaches the top: shown in a box, and the program ends.
            quillo::boxPresenter()->show(quillo::BoxKind::Error, "quillorun", QString::fromLocal8Bit(e.what()));
            return 1;
        }
        // As in a windowless run, CannotOpen and Stopped give status 1.
        switch (mainForm.outcome().status) {
            case quillo::JobOutcome::Status::Ran: status = 0; break;
            case quillo::JobOutcome::Status::CannotOpen:
            case quillo::JobOutcome::Status::Stopped: status = 1; break;
        }
    }
    quillo::PrinterForm = nullptr;
    return status;
}
