#pragma once
// Every message box of both programs goes through here, so that tests can
// record the text and give the answer, and a headless run writes the text
// to standard error instead.

#include <QString>

#include "messages.h"

namespace quillo {

enum class Question { OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

class BoxPresenter {
public:
    virtual ~BoxPresenter() = default;
    virtual void show(BoxKind kind, const QString& title, const QString& text) = 0;
    virtual Answer ask(Question question, const QString& title, const QString& text) = 0;
};

// Modal Qt boxes.
class QtBoxPresenter : public BoxPresenter {
public:
    void show(BoxKind kind, const QString& title, const QString& text) override;
    Answer ask(Question question, const QString& title, const QString& text) override;
};

// Lines on standard error; questions get the cautious answer (Cancel / No).
class StderrBoxPresenter : public BoxPresenter {
public:
    void show(BoxKind kind, const QString& title, const QString& text) override;
    Answer ask(Question question, const QString& title, const QString& text) override;
};

// The presenter in use (never null after installMessageBoxes). Returns the
// previous one. Tests install their own.
BoxPresenter* setBoxPresenter(BoxPresenter* presenter);
BoxPresenter* boxPresenter();

// Routes the engine's messages (Big5) to the presenter; headless picks the
// standard-error presenter.
void installMessageBoxes(bool headless);

void InfoBox(const QString& text);
void WarnBox(const QString& text);
bool AskOkCancel(const QString& text);
bool AskYesNo(const QString& text);

}  // namespace quillo
