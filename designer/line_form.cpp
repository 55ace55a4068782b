/*
 * Edits one row of the line list in a modal dialog. SetItem names the row and a flag before exec;
 * each non-spontaneous show reloads the controls from that row, and any later edit enables the
 * confirm button. Confirming checks that no field is empty, writes the style index as the row's
 * caption and the five values as its first sub-items, raises the flag and closes; cancelling
 * closes with the row untouched.
 */
#include "line_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "designer_fonts.h"
#include "message_boxes.h"
#include "record_row.h"

namespace gravdraft {

QPointer<TLineForm> LineForm;

TLineForm::TLineForm(QWidget* owner) : RecordDialog(owner) {
    setObjectName(QStringLiteral("LineForm"));
    setWindowTitle(QStringLiteral("Line Info."));
    setFont(mingFont(16));
    resize(476, 223);
    move(159, 171);

    auto* panel = new QWidget(this);
    CB_style = new QComboBox(panel);
    CB_style->setObjectName(QStringLiteral("CB_style"));
    // An entry's position is its code: the row caption stores the index, so "3" selects DashDot.
    fillEntries(CB_style, {QStringLiteral("0 : Solid"), QStringLiteral("1 : Dash"), QStringLiteral("2 : Dot"),
                           QStringLiteral("3 : DashDot"), QStringLiteral("4 : DashDotDot")});
    auto makeEdit = [panel](const char* name) {
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    ED_width = makeEdit("ED_width");
    ED_fx = makeEdit("ED_fx");
    ED_fy = makeEdit("ED_fy");
    ED_tx = makeEdit("ED_tx");
    ED_ty = makeEdit("ED_ty");

    auto* grid = new QGridLayout(panel);
    auto prompt = [panel](const QString& text) { return new QLabel(text, panel); };
    grid->addWidget(prompt(QStringLiteral("種類")), 0, 0);
    grid->addWidget(CB_style, 0, 1);
    grid->addWidget(prompt(QStringLiteral("寬度")), 0, 2);
    grid->addWidget(ED_width, 0, 3);
    grid->addWidget(prompt(QStringLiteral("線段起始 x 座標")), 1, 0);
    grid->addWidget(ED_fx, 1, 1);
    grid->addWidget(prompt(QStringLiteral("線段起始 y 座標")), 1, 2);
    grid->addWidget(ED_fy, 1, 3);
    grid->addWidget(prompt(QStringLiteral("線段結束 x 座標")), 2, 0);
    grid->addWidget(ED_tx, 2, 1);
    grid->addWidget(prompt(QStringLiteral("線段結束 y 座標")), 2, 2);
    grid->addWidget(ED_ty, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(52);
    btn_confirm = new QPushButton(QStringLiteral("&Y 確定"), strip);
    btn_confirm->setObjectName(QStringLiteral("btn_confirm"));
    // Starts disabled; only an edit to a field or to the style enables it.
    btn_confirm->setEnabled(false);
    btn_cancel = new QPushButton(QStringLiteral("&N 取消"), strip);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    auto* buttons = new QHBoxLayout(strip);
    buttons->addStretch();
    buttons->addWidget(btn_confirm);
    buttons->addSpacing(24);
    buttons->addWidget(btn_cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 1);
    layout->addWidget(strip);

    const QList<QWidget*> order = {CB_style, ED_width, ED_fx, ED_fy, ED_tx, ED_ty, btn_confirm, btn_cancel};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    for (QLineEdit* edit : {ED_width, ED_fx, ED_fy, ED_tx, ED_ty})
        connect(edit, &QLineEdit::textChanged, this, &TLineForm::ED_tyChange);
    connect(CB_style, &QComboBox::currentIndexChanged, this, &TLineForm::ED_tyChange);
    connect(btn_confirm, &QPushButton::clicked, this, &TLineForm::btn_confirmClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TLineForm::btn_cancelClick);
    // Runs last because it installs the key filter only on the children that exist by now.
    previewKeys();
}

void TLineForm::SetItem(QTreeWidgetItem* row, int* flag) {
    item = row;
    changed = flag;
}

// Only shows the program asks for reload the row; a spontaneous show from the window system, such
// as a restore, keeps the edits on screen.
void TLineForm::showEvent(QShowEvent* event) {
    RecordDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TLineForm::FormShow() {
    // Filled from this row alone: missing fields open empty.
    const RecordRow row = rowOf(item);
    // An empty caption picks entry 0; a caption that is not a number from 0 to 4, such as "7",
    // gives -1, leaving no entry chosen, which confirmation then refuses.
    CB_style->setCurrentIndex(entryForCode(row.caption, CB_style->count()));
    ED_width->setText(row.subItems.value(0));
    ED_fx->setText(row.subItems.value(1));
    ED_fy->setText(row.subItems.value(2));
    ED_tx->setText(row.subItems.value(3));
    ED_ty->setText(row.subItems.value(4));
    // A new row's blank width opens as 1.
    if (ED_width->text().isEmpty()) ED_width->setText(QStringLiteral("1"));
    // Filling the controls fired their change signals and enabled the button; disabling it last
    // makes the dialog open with nothing to confirm.
    btn_confirm->setEnabled(false);
}

void TLineForm::ED_tyChange() { btn_confirm->setEnabled(true); }

void TLineForm::btn_confirmClick() {
    // Checks run in order; the first that fails shows its message and the dialog stays open.
    if (!passChecks({
        {ED_width->text().isEmpty(), u"寬度不可為空白"},
        {ED_fx->text().isEmpty(), u"線段起始 x 座標不可為空白"},
        {ED_fy->text().isEmpty(), u"線段起始 y 座標不可為空白"},
        {ED_tx->text().isEmpty(), u"線段終止 x 座標不可為空白"},
        {ED_ty->text().isEmpty(), u"線段終止 y 座標不可為空白"},
        {CB_style->currentIndex() < 0, u"種類不可為空白"},
        }))
        return;
    // Read afresh from the row so fields past the fifth are kept; storeFields pads a shorter row
    // to five before overwriting, so a row with two sub-items ends with five.
    RecordRow row = rowOf(item);
    row.caption = QString::number(CB_style->currentIndex());
    const QStringList fields = {ED_width->text(), ED_fx->text(), ED_fy->text(), ED_tx->text(), ED_ty->text()};
    storeFields(row, fields);
    setRow(item, row);
    // Null when SetItem got no flag; insertRow passes its own counter here rather than the list's
    // flag.
    if (changed) *changed = 1;
    accept();
}

void TLineForm::btn_cancelClick() { reject(); }

}  // namespace gravdraft
