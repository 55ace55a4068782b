/*
 * Sends every box through one replaceable BoxPresenter. The Qt presenter shows modal boxes, and
 * the standard-error presenter writes a line and answers questions cautiously. Once
 * installMessageBoxes has run, the engine's Big5 messages reach the current presenter through
 * EngineSink. InfoBox, WarnBox and the two Ask functions are the program's own way in.
 */
#include "message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "big5_codec.h"

namespace quillo {

namespace {

QString fromBig5(const std::string& big5) { return QString::fromStdU32String(big5ToUcs4(big5)); }

QtBoxPresenter gQtBoxes;
StderrBoxPresenter gStderrBoxes;
// Starts on standard error, so boxes shown before installMessageBoxes still have somewhere to go.
BoxPresenter* gPresenter = &gStderrBoxes;

class EngineSink : public MessageSink {
public:
    void show(BoxKind kind, const std::string& title, const std::string& text) override {
        // Looks up the presenter for each message, so a presenter set later, for example by a
        // test, takes effect at once.
        boxPresenter()->show(kind, fromBig5(title), fromBig5(text));
    }
};
EngineSink gEngineSink;

}  // namespace

void QtBoxPresenter::show(BoxKind kind, const QString& title, const QString& text) {
    QMessageBox::Icon icon = kind == BoxKind::Information ? QMessageBox::Information
                             : kind == BoxKind::Warning   ? QMessageBox::Warning
                                                          : QMessageBox::Critical;
    // An empty title becomes the application name; the box is modal over the active window, if
    // there is one.
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Answer QtBoxPresenter::ask(Question question, const QString& title, const QString& text) {
    const bool okCancel = question == Question::OkCancel;
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QApplication::applicationName() : title,
                    text, okCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : (QMessageBox::Yes | QMessageBox::No),
                    QApplication::activeWindow());
    const int result = box.exec();
    // Any result other than Ok (or Yes) is taken as Cancel (or No).
    if (okCancel) return result == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void StderrBoxPresenter::show(BoxKind, const QString& title, const QString& text) {
    // Example: title "Print" and text "Done" give the line "Print: Done".
    const QString line = title.isEmpty() ? text : title + ": " + text;
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

Answer StderrBoxPresenter::ask(Question question, const QString& title, const QString& text) {
    show(BoxKind::Information, title, text);
    return question == Question::OkCancel ? Answer::Cancel : Answer::No;
}

BoxPresenter* setBoxPresenter(BoxPresenter* presenter) {
    BoxPresenter* previous = gPresenter;
    // Null restores the standard-error presenter, so boxPresenter never returns null.
    gPresenter = presenter ? presenter : &gStderrBoxes;
    return previous;
}

BoxPresenter* boxPresenter() { return gPresenter; }

void installMessageBoxes(bool headless) {
    setBoxPresenter(headless ? static_cast<BoxPresenter*>(&gStderrBoxes) : &gQtBoxes);
    setMessageSink(&gEngineSink);
}

void InfoBox(const QString& text) { boxPresenter()->show(BoxKind::Information, QString(), text); }
void WarnBox(const QString& text) { boxPresenter()->show(BoxKind::Warning, QString(), text); }
bool AskOkCancel(const QString& text) {
    return boxPresenter()->ask(Question::OkCancel, QString(), text) == Answer::Ok;
}
bool AskYesNo(const QString& text) {
    return boxPresenter()->ask(Question::YesNo, QString(), text) == Answer::Yes;
}

}  // namespace quillo
