// gravdraft: the template designer.
#include <QApplication>

#include <exception>
#include <memory>

#include "dos_path.h"
#include "fonts.h"
#include "gv2_form.h"
#include "message_boxes.h"
#include "printer_form.h"
#include "printer_ports.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gravdraft"));
    try {
        quillo::installPathMapper();
        quillo::ensureFixedFolders();
        quillo::installMessageBoxes(false);
        quillo::registerFontSubstitutions();
        // Print runs from the preview window go to the CUPS printers, on
        // the standard papers the designer knows.
        quillo::installQtPrinterPorts(quillo::PaperTable::Designer);

        // The designer window, the print dialog and the preview window, in
        // that order.
        gravdraft::Tgv2_Form window;
        auto printerForm = std::make_unique<quillo::TPrinterForm>(nullptr, true);
        quillo::PrinterForm = printerForm.get();
        window.replacePreviewWindow();
        window.show();
        const int status = app.exec();
        quillo::PrinterForm = nullptr;
        return status;
    } catch (const std::exception& error) {
        quillo::boxPresenter()->show(quillo::BoxKind::Error, QString(), QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
