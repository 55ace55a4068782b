#include "record_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include "message_boxes.h"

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
    // A key a control leaves travels on to its parents; it is seen once,
    // where it was first delivered (the control that had the focus).
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && watched == QApplication::focusWidget() &&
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
    // The dialog keeps its own size; the list opens as wide as its entries.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
}

bool passChecks(std::initializer_list<FieldCheck> checks) {
    for (const FieldCheck& check : checks)
        if (check.failing) {
            quillo::WarnBox(QString::fromUtf16(check.message));
            return false;
        }
    return true;
}

void storeFields(RecordRow& row, const QStringList& fields) {
    while (row.subItems.size() < fields.size()) row.subItems << QString();
    for (qsizetype i = 0; i < fields.size(); ++i) row.subItems[i] = fields[i];
}

}  // namespace gravdraft
