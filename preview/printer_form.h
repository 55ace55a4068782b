#pragma once
// The print dialog: which pages (the page on screen, all, or a range), how
// many copies and whether they are collated. It runs one print run on the
// current preview window (PreviewForm) and closes.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillo {

class TPrinterForm : public QDialog {
    Q_OBJECT
public:
    // designer: the designer's dialog (96-dpi fonts, shorter page numbers,
    // the copies keep their state and Edit3 is always enabled).
    explicit TPrinterForm(QWidget* parent = nullptr, bool designer = false);

    QLabel* Label4;  // heading
    QFrame* Panel2;  // page choice
    QRadioButton* RB1;
    QRadioButton* RB3;
    QRadioButton* RB2;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QFrame* Panel3;  // copies
    QCheckBox* CB1;
    QLineEdit* Edit3;
    QLabel* Label5;
    QLabel* Label6;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow();
    void CB1Click();
    // True when the key is dropped.
    bool Edit1KeyPress(const QKeyEvent* key);
    bool Edit2KeyPress(const QKeyEvent* key);
    bool Edit3KeyPress(const QKeyEvent* key);
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setFonts();

    bool designer_;
    QButtonGroup* pageChoice_;
    QButtonGroup* collation_;
};

// The print dialog of the program, created with its other windows.
extern TPrinterForm* PrinterForm;

}  // namespace quillo
