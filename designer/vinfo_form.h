#pragma once
// The help window: the designer's version history and a description of the
// template format, read-only. Each Help command opens a new one.

#include <QDialog>
#include <QPointer>

class QPlainTextEdit;

namespace gravdraft {

extern const char16_t* const kVersionAndFormatText;

class Tvinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tvinfo(QWidget* owner = nullptr);
    ~Tvinfo() override;

    QPlainTextEdit* Memo1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
};

// The open help window, or null.
extern QPointer<Tvinfo> vinfo;

}  // namespace gravdraft
