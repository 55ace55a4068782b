#include "test_application.h"

#include "fonts.h"

namespace quillo::test {

QApplication& testApplication() {
    static int argc = 1;
    static char name[] = "quillo-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own statics (the input devices Qt Test
    // makes) would outlive it or die before it.
    static QApplication* application = [] {
        auto* a = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!a) a = new QApplication(argc, argv);
        registerFontSubstitutions();
        return a;
    }();
    return *application;
}

}  // namespace quillo::test
