/*
 * Supplies the test scaffolding for the designer window: an application built on first use, a box
 * presenter that records messages and replays queued answers, a file chooser fed from a queue, and
 * helpers that type text or act on a modal window once it appears. DesignerFixture ties these
 * together: it gives the form a ScriptedFiles chooser and an exit hook, then shows the window. Its
 * openFile and saveAs push a path onto the chooser's queue just before calling the form's handler,
 * so the next dialog takes that path. RecordingBoxes installs itself when constructed and restores
 * the previous presenter when destroyed, so its lifetime bounds the recording.
 */
#include "designer_support.h"

#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "fonts.h"
#include "test_application.h"
#include "preview_pages.h"

namespace gravdraft::test {

QApplication& app() {
    // The static local runs the lambda once, on the first call, so message boxes are installed a
    // single time however many fixtures call app().
    static QApplication& application = [] () -> QApplication& {
        QApplication& a = quillo::test::testApplication();
        quillo::installMessageBoxes(true);
        return a;
    }();
    return application;
}

// previous_ takes setBoxPresenter's return value so the destructor can put it back; destroying
// recorders in reverse order of construction restores each earlier presenter.
RecordingBoxes::RecordingBoxes() : previous_(quillo::setBoxPresenter(this)) {}
RecordingBoxes::~RecordingBoxes() { quillo::setBoxPresenter(previous_); }

void RecordingBoxes::show(quillo::BoxKind kind, const QString& title, const QString& text) {
    shown.push_back({kind, title, text, false});
}

quillo::Answer RecordingBoxes::ask(quillo::Question question, const QString& title, const QString& text) {
    // Questions are recorded with kind Information and question set to true, because ask receives
    // no box kind.
    shown.push_back({quillo::BoxKind::Information, title, text, true});
    if (!answers.empty()) {
        const quillo::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With the queue empty, an OkCancel question answers Cancel and any other question answers No.
    return question == quillo::Question::OkCancel ? quillo::Answer::Cancel : quillo::Answer::No;
}

QStringList RecordingBoxes::texts() const {
    QStringList out;
    for (const ShownBox& box : shown) out << box.text;
    return out;
}

std::optional<QString> ScriptedFiles::choose(QFileDialog& dialog) {
    // Each call records the dialog's name and its first preselected file (an empty string when
    // there is none), even when the queue is empty and the call cancels.
    dialogsShown << dialog.objectName();
    const QStringList selected = dialog.selectedFiles();
    presetNames << (selected.isEmpty() ? QString() : selected.first());
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

void whenModal(std::function<void(QWidget*)> action) {
    // The timer has no parent and is freed through deleteLater, either once the action runs or
    // after more than 500 empty ticks, about five seconds at 10 ms.
    auto* timer = new QTimer;
    // The counter is shared so the lambda copy held by the connection counts across ticks.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (++*tries > 500) {
                timer->deleteLater();
                ADD_FAILURE() << "no modal window appeared";
            }
            return;
        }
        // Stopping before the action matters: if the action runs an event loop, a tick during it
        // would find the same modal window and call the action again.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

void typeText(QWidget* widget, const QString& text) {
    // A committed input-method event inserts the whole string at once, including characters that
    // key clicks cannot produce.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

void retype(QWidget* lineEdit, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(lineEdit);
    edit->selectAll();
    // Selecting all makes the typed text replace the old contents; an empty text is cleared with a
    // Delete key press instead of an empty commit.
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    else typeText(edit, text);
}

DesignerFixture::DesignerFixture() {
    form = std::make_unique<Tgv2_Form>();
    auto chooser = std::make_unique<ScriptedFiles>();
    // The form takes ownership of the chooser, so files keeps a plain pointer taken before the
    // move.
    files = chooser.get();
    form->setFileChooser(std::move(chooser));
    // Exit requests are recorded instead of ending the process, so tests can check the status
    // codes.
    form->setExitProgram([this](int status) { exits.push_back(status); });
    form->show();
    QApplication::processEvents();
}

DesignerFixture::~DesignerFixture() {
    // The form is destroyed and pending events, including deleteLater requests, are processed
    // here, while drive and boxes still exist; members are destroyed only after this body.
    form.reset();
    QApplication::processEvents();
}

QString DesignerFixture::sourceText() const {
    QString text = form->ME_text->document()->toRawText();
    // The document's raw text separates paragraphs with U+2029; replacing it gives one '\n' per
    // line break.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void DesignerFixture::setSourceText(const QString& text) {
    form->ME_text->selectAll();
    // Typing over a full selection replaces the whole text through the editor's normal input
    // handling.
    typeText(form->ME_text, text);
}

void DesignerFixture::clickTab(int index) {
    QTabBar* bar = form->PageControl1->tabBar();
    // Clicking the centre of the tab's rectangle runs the form's tab-change handling exactly as a
    // user click would.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void DesignerFixture::openFile(const std::filesystem::path& path) {
    // The path is queued first because the handler's dialog takes it from the queue during the
    // call.
    files->answers.push_back(qs(path));
    form->Open1Click();
}

void DesignerFixture::saveAs(const std::filesystem::path& path) {
    files->answers.push_back(qs(path));
    form->SaveAs1Click();
}

std::filesystem::path DesignerFixture::writeTemplate(const std::string& name, const std::string& bytes) {
    const auto path = drive.root() / "work" / name;
    quillo::test::writeFile(path, bytes);
    return path;
}

QString qs(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace gravdraft::test
