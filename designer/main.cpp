// gravdraft: the template designer.
#include <QApplication>

#include <exception>

#include "dos_path.h"
#include "fonts.h"
#include "gv2_form.h"
#include "message_boxes.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gravdraft"));
    try {
        quillo::installPathMapper();
        quillo::ensureFixedFolders();
        quillo::installMessageBoxes(false);
        quillo::registerFontSubstitutions();

        gravdraft::Tgv2_Form window;
        window.replacePreviewWindow();
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        quillo::boxPresenter()->show(quillo::BoxKind::Error, QString(), QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
