#include "record_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace gravdraft {

bool RecordDialog::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            btn_cancelClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            focusNextChild();
            return false;  // the control still sees its Enter
        default:
            return false;
    }
}

void RecordDialog::previewKeys() {
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
        // Enter never presses a button here: it only moves the focus.
        if (auto* button = qobject_cast<QPushButton*>(child)) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }
}

bool RecordDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return FormKeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

int entryForCode(const QString& code, int entryCount) {
    if (code.isEmpty()) return 0;
    bool ok = false;
    const int value = code.toInt(&ok, 10);
    if (!ok || value < 0 || value >= entryCount) return -1;
    return value;
}

void fillEntries(QComboBox* box, const QStringList& entries) {
    box->setEditable(false);
    box->addItems(entries);
}

}  // namespace gravdraft
