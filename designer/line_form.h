#pragma once
// The dialog for one record of the line list: pen style, width and the two
// end points, checked on confirmation and written back into the list row.

#include <QPointer>

#include "record_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace gravdraft {

class TLineForm : public RecordDialog {
    Q_OBJECT
public:
    explicit TLineForm(QWidget* owner);

    void SetItem(QTreeWidgetItem* row, int* flag);

    QTreeWidgetItem* item = nullptr;
    int* changed = nullptr;

    QComboBox* CB_style;
    QLineEdit* ED_width;
    QLineEdit* ED_fx;
    QLineEdit* ED_fy;
    QLineEdit* ED_tx;
    QLineEdit* ED_ty;
    QPushButton* btn_confirm;
    QPushButton* btn_cancel;

    void FormShow();
    void ED_tyChange();
    void btn_confirmClick();
    void btn_cancelClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};

// The one line dialog, made at first use.
extern QPointer<TLineForm> LineForm;

}  // namespace gravdraft
