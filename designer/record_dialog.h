#pragma once
// What the two record dialogs share: keys previewed by the dialog (Esc
// cancels, Enter moves on like Tab), and reading a code into a drop-down
// list's entry.

#include <QDialog>
#include <QStringList>
#include <initializer_list>

#include "record_row.h"

class QComboBox;
class QKeyEvent;

namespace gravdraft {

class RecordDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Esc closes like Cancel; Enter moves the focus to the next control
    // that takes it, wrapping around. True when the key is used up.
    bool FormKeyDown(QKeyEvent* event);

protected:
    virtual void btn_cancelClick() = 0;
    // Sees the keys of every control of the dialog before the control does.
    void previewKeys();
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One check of a dialog's fields, in the order the dialog makes them.
struct FieldCheck {
    bool failing;
    const char16_t* message;
};

// Warns with the message of the first failing check; true when none fails.
bool passChecks(std::initializer_list<FieldCheck> checks);

// Writes the dialog's fields into the row's first sub-items; fields the
// row holds beyond them stay.
void storeFields(RecordRow& row, const QStringList& fields);

// The entry at the position a code names: 0 for an empty code, none (-1)
// for a code that is not a whole number or has no entry.
int entryForCode(const QString& code, int entryCount);

// A drop-down list that cannot be typed into, holding these entries.
void fillEntries(QComboBox* box, const QStringList& entries);

}  // namespace gravdraft
