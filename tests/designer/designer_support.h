#pragma once
// Fixtures for the designer's tests: the application object, message boxes
// that record and answer, file dialogs answered without a dialog, and
// modal windows driven from timers.

#include <QApplication>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "file_chooser.h"
#include "gv2_form.h"
#include "template_sections.h"
#include "message_boxes.h"
#include "test_support.h"

class QWidget;

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& text : list) *out << " \"" << text.toStdString() << '"';
    *out << " }";
}

namespace gravdraft {
inline void PrintTo(const RecordRow& row, std::ostream* out) {
    *out << "row ";
    ::PrintTo(row.caption, out);
    ::PrintTo(row.subItems, out);
}
}  // namespace gravdraft

namespace gravdraft::test {

// One QApplication for the test program, made on first use, with the
// engine's messages routed to the box presenter.
QApplication& app();

struct ShownBox {
    quillo::BoxKind kind;
    QString title;
    QString text;
    bool question = false;
};

// Records every box; questions take the queued answers (Cancel / No when
// none is queued).
class RecordingBoxes : public quillo::BoxPresenter {
public:
    RecordingBoxes();
    ~RecordingBoxes() override;
    void show(quillo::BoxKind kind, const QString& title, const QString& text) override;
    quillo::Answer ask(quillo::Question question, const QString& title, const QString& text) override;

    std::deque<quillo::Answer> answers;
    std::vector<ShownBox> shown;
    QStringList texts() const;

private:
    quillo::BoxPresenter* previous_;
};

// Answers the window's file dialogs from a queue; nothing queued cancels.
class ScriptedFiles : public FileChooser {
public:
    std::optional<QString> choose(QFileDialog& dialog) override;
    std::deque<std::optional<QString>> answers;
    QStringList dialogsShown;  // objectName of each dialog asked
    QStringList presetNames;   // the name each dialog opened with
};

// Runs action on the next modal window once it is up (polled by a timer
// armed before the caller opens the window).
void whenModal(std::function<void(QWidget*)> action);

// Types text into a widget as an input method commits it (Chinese too).
void typeText(QWidget* widget, const QString& text);
// Replaces an edit's text as a user would: select all, then type.
void retype(QWidget* lineEdit, const QString& text);

// Made first in a fixture: the application exists before its widgets.
struct WithApplication {
    WithApplication() { app(); }
};

// A designer window, shown, with recording boxes, scripted dialogs, an exit
// that records its status, on a fresh drive C.
class DesignerFixture : public ::testing::Test, private WithApplication {
protected:
    DesignerFixture();
    ~DesignerFixture() override;

    quillo::test::TempDrive drive;
    RecordingBoxes boxes;
    std::unique_ptr<Tgv2_Form> form;
    ScriptedFiles* files = nullptr;  // owned by form
    std::vector<int> exits;

    // The source text as the editor holds it ('\n' between lines).
    QString sourceText() const;
    void setSourceText(const QString& text);  // as if typed
    // Brings a tab to the front as a click on it does.
    void clickTab(int index);
    // Opens a file through Open with the dialog answered.
    void openFile(const std::filesystem::path& path);
    // Save As with the dialog answered.
    void saveAs(const std::filesystem::path& path);
    std::filesystem::path writeTemplate(const std::string& name, const std::string& bytes);
};

QString qs(const std::filesystem::path& path);

}  // namespace gravdraft::test
