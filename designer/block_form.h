#pragma once
// The dialog for one record of the block list or of the label list: the
// thirteen fields of a frame, checked on confirmation and written back into
// the list row.

#include <QPointer>

#include "record_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace gravdraft {

class TBlockForm : public RecordDialog {
    Q_OBJECT
public:
    explicit TBlockForm(QWidget* owner);

    // Binds the dialog to a row and to the caller's flag (set to 1 when the
    // user confirms); kind "block" or "label" sets the captions.
    void SetItem(QTreeWidgetItem* row, int* flag, const QString& kind);

    QTreeWidgetItem* item = nullptr;
    int* changed = nullptr;

    QLabel* Label1;
    QLineEdit* ED_name;
    QLineEdit* ED_left;
    QLineEdit* ED_top;
    QComboBox* CB_style;
    QLineEdit* ED_width;
    QLineEdit* ED_height;
    QLineEdit* ED_rowgap;
    QLineEdit* ED_colgap;
    QComboBox* CB_distrb;
    QComboBox* CB_font;
    QLineEdit* ED_ychar;
    QLineEdit* ED_xmargin;
    QLineEdit* ED_ymargin;
    QPushButton* btn_confirm;
    QPushButton* btn_cancel;

    void FormShow();
    void ED_nameChange();
    void btn_confirmClick();
    void btn_cancelClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool isBlock_ = true;
};

// The one block and label dialog, made at first use.
extern QPointer<TBlockForm> BlockForm;

}  // namespace gravdraft
