/*
 * A modal dialog that edits one row of the block list or of the label list. SetItem binds the row,
 * the caller's change flag and the kind, and must come before the dialog is shown. Each show made
 * by the program refills every control from the row, and any edit lights the confirm button.
 * Confirm checks the fields, writes twelve of them back into the row in a fixed order, raises the
 * flag and accepts; cancel rejects and leaves the row and the flag untouched.
 */
#include "block_form.h"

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
#include "source_text.h"
#include "template_format.h"

namespace gravdraft {

// A QPointer, so it reads null again once the dialog is destroyed.
QPointer<TBlockForm> BlockForm;

namespace {

// An entry's position is the code stored in the row, so the order of these lists is the stored
// format.
const QStringList kStyleEntries = {
    QStringLiteral("0: 由左至右, 由上到下"), QStringLiteral("1: 由右至左, 由上到下"),
    QStringLiteral("2: 由上到下, 由右至左"), QStringLiteral("3: 由上到下, 由左至右")};
// Entries 5 to 7 carry no text but keep codes up to 7 selectable; without them a row holding such
// a code would show nothing chosen.
const QStringList kDistributionEntries = {
    QStringLiteral("0: 否"),          QStringLiteral("1: 垂直分佈"), QStringLiteral("2: 水平分佈\t"),
    QStringLiteral("3: 垂直靠中"),    QStringLiteral("4: 水平靠中"), QStringLiteral("5:"),
    QStringLiteral("6:"),             QStringLiteral("7:")};
const QStringList kFontEntries = {
    QStringLiteral("0:  細明體\t"), QStringLiteral("1:  標楷體"),
    QStringLiteral("2:  細明體(1-byte 轉 90 度)"), QStringLiteral("3:  標楷體(1-byte 轉 90 度)")};

// Object names match the member names.
QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QComboBox* makeList(QWidget* parent, const char* name, const QStringList& entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    fillEntries(box, entries);
    return box;
}

QLabel* unit(QWidget* parent) { return new QLabel(QStringLiteral("mm"), parent); }

}  // namespace

// The dialog opens at a fixed size and place, in the 16-pixel Ming font.
TBlockForm::TBlockForm(QWidget* owner) : RecordDialog(owner) {
    setObjectName(QStringLiteral("BlockForm"));
    setWindowTitle(QStringLiteral("BLOCK info."));
    setFont(mingFont(16));
    resize(596, 412);
    move(78, 116);

    auto* panel = new QWidget(this);
    Label1 = new QLabel(QStringLiteral("名稱"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    ED_name = makeEdit(panel, "ED_name");
    ED_left = makeEdit(panel, "ED_left");
    ED_top = makeEdit(panel, "ED_top");
    CB_style = makeList(panel, "CB_style", kStyleEntries);
    ED_width = makeEdit(panel, "ED_width");
    ED_height = makeEdit(panel, "ED_height");
    ED_rowgap = makeEdit(panel, "ED_rowgap");
    ED_colgap = makeEdit(panel, "ED_colgap");
    CB_distrb = makeList(panel, "CB_distrb", kDistributionEntries);
    CB_font = makeList(panel, "CB_font", kFontEntries);
    ED_ychar = makeEdit(panel, "ED_ychar");
    ED_xmargin = makeEdit(panel, "ED_xmargin");
    ED_ymargin = makeEdit(panel, "ED_ymargin");
    // These defaults are set before the change signals are connected, so they don't light the
    // confirm button.
    ED_rowgap->setText(QStringLiteral("0"));
    ED_colgap->setText(QStringLiteral("0"));
    ED_xmargin->setText(QStringLiteral("0"));
    ED_ymargin->setText(QStringLiteral("0"));

    // Six columns: prompt, field, unit, then the same again; columns 1 and 4 take the spare width.
    auto* grid = new QGridLayout(panel);
    auto prompt = [panel](const QString& text) { return new QLabel(text, panel); };
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ED_name, 0, 1, 1, 4);
    grid->addWidget(prompt(QStringLiteral("左上角 X 座標")), 1, 0);
    grid->addWidget(ED_left, 1, 1);
    grid->addWidget(unit(panel), 1, 2);
    grid->addWidget(prompt(QStringLiteral("Y 座標")), 1, 3);
    grid->addWidget(ED_top, 1, 4);
    grid->addWidget(unit(panel), 1, 5);
    grid->addWidget(prompt(QStringLiteral("樣式 style")), 2, 0);
    grid->addWidget(CB_style, 2, 1, 1, 4);
    grid->addWidget(prompt(QStringLiteral("寬度")), 3, 0);
    grid->addWidget(ED_width, 3, 1);
    grid->addWidget(unit(panel), 3, 2);
    grid->addWidget(prompt(QStringLiteral("高度")), 3, 3);
    grid->addWidget(ED_height, 3, 4);
    grid->addWidget(unit(panel), 3, 5);
    grid->addWidget(prompt(QStringLiteral("資料列距 row gap")), 4, 0);
    grid->addWidget(ED_rowgap, 4, 1);
    grid->addWidget(unit(panel), 4, 2);
    grid->addWidget(prompt(QStringLiteral("資料行距 column gap")), 4, 3);
    grid->addWidget(ED_colgap, 4, 4);
    grid->addWidget(unit(panel), 4, 5);
    grid->addWidget(prompt(QStringLiteral("分佈方式 distributed")), 5, 0);
    grid->addWidget(CB_distrb, 5, 1, 1, 4);
    grid->addWidget(prompt(QStringLiteral("字型")), 6, 0);
    grid->addWidget(CB_font, 6, 1);
    grid->addWidget(prompt(QStringLiteral("字型高度")), 6, 3);
    grid->addWidget(ED_ychar, 6, 4);
    grid->addWidget(unit(panel), 6, 5);
    grid->addWidget(prompt(QStringLiteral("block 框與資料的間距 : ")), 7, 0, 1, 6);
    grid->addWidget(prompt(QStringLiteral("X 方向")), 8, 0);
    grid->addWidget(ED_xmargin, 8, 1);
    grid->addWidget(unit(panel), 8, 2);
    grid->addWidget(prompt(QStringLiteral("Y 方向")), 8, 3);
    grid->addWidget(ED_ymargin, 8, 4);
    grid->addWidget(unit(panel), 8, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(3, 0);
    grid->setHorizontalSpacing(10);
    grid->setRowStretch(9, 1);  // the fields stay together at the top

    auto* strip = new QWidget(this);
    strip->setFixedHeight(53);
    btn_confirm = new QPushButton(QStringLiteral("&Y 確定"), strip);
    btn_confirm->setObjectName(QStringLiteral("btn_confirm"));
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

    const QList<QWidget*> order = {ED_name,   ED_left,    ED_top,     CB_style,    ED_width,
                                   ED_height, ED_rowgap,  ED_colgap,  CB_distrb,   CB_font,
                                   ED_ychar,  ED_xmargin, ED_ymargin, btn_confirm, btn_cancel};
    // Chains the fifteen widgets pairwise, fourteen calls, in the order the list gives.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    // Every edit and every list, not only the name, routes to ED_nameChange, so any change lights
    // confirm.
    for (QLineEdit* edit : {ED_name, ED_left, ED_top, ED_width, ED_height, ED_rowgap, ED_colgap, ED_ychar,
                            ED_xmargin, ED_ymargin})
        connect(edit, &QLineEdit::textChanged, this, &TBlockForm::ED_nameChange);
    for (QComboBox* box : {CB_style, CB_distrb, CB_font})
        connect(box, &QComboBox::currentIndexChanged, this, &TBlockForm::ED_nameChange);
    connect(btn_confirm, &QPushButton::clicked, this, &TBlockForm::btn_confirmClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TBlockForm::btn_cancelClick);
    previewKeys();
}

void TBlockForm::SetItem(QTreeWidgetItem* row, int* flag, const QString& kind) {
    item = row;
    changed = flag;
    // Only the exact word block chooses the block captions and the block name limit; any other
    // kind is treated as a label.
    isBlock_ = kind == QLatin1String("block");
    setWindowTitle(isBlock_ ? QStringLiteral("BLOCK data") : QStringLiteral("Label data"));
    Label1->setText(isBlock_ ? QStringLiteral(" Block 名稱") : QStringLiteral(" Label 名稱"));
}

void TBlockForm::showEvent(QShowEvent* event) {
    RecordDialog::showEvent(event);
    // Spontaneous shows, such as restoring a minimized window, don't refill, so unconfirmed edits
    // survive; a show or exec from the program does refill.
    if (!event->spontaneous()) FormShow();
}

void TBlockForm::FormShow() {
    // Every control is filled from this row alone: a short row gives empty
    // texts for the fields it lacks, a code that is no entry's position
    // leaves its list with none chosen.
    const RecordRow row = rowOf(item);
    // sub(n) is subItems[n - 1]: field 1 is the style code, 2 to 7 the place, size and gaps, 8 and
    // 9 the distribution and font codes, 10 to 12 the font height and the margins.
    auto sub = [&row](int n) { return row.subItems.value(n - 1); };
    ED_name->setText(row.caption);
    CB_style->setCurrentIndex(entryForCode(sub(1), CB_style->count()));
    ED_left->setText(sub(2));
    ED_top->setText(sub(3));
    ED_width->setText(sub(4));
    ED_height->setText(sub(5));
    ED_rowgap->setText(sub(6));
    ED_colgap->setText(sub(7));
    CB_distrb->setCurrentIndex(entryForCode(sub(8), CB_distrb->count()));
    CB_font->setCurrentIndex(entryForCode(sub(9), CB_font->count()));
    ED_ychar->setText(sub(10));
    ED_xmargin->setText(sub(11));
    ED_ymargin->setText(sub(12));
    // Only these four fall back to 0; the other edits stay empty and are caught by the checks on
    // confirm.
    for (QLineEdit* edit : {ED_rowgap, ED_colgap, ED_xmargin, ED_ymargin})
        if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
    // Filling the controls above fired their change signals and lit the button, so it is switched
    // off again last.
    btn_confirm->setEnabled(false);
}

// Lit by any change, the ones FormShow makes itself included.
void TBlockForm::ED_nameChange() { btn_confirm->setEnabled(true); }

void TBlockForm::btn_confirmClick() {
    // Each pair is a failing condition and its message, in the order of the controls on the form.
    if (!passChecks({
        {ED_name->text().isEmpty(), u"名稱不可為空白"},
        {ED_left->text().isEmpty(), u"左上角 x 座標不可為空白"},
        {ED_top->text().isEmpty(), u"左上角 y 座標不可為空白"},
        {ED_width->text().isEmpty(), u"寬度不可為空白"},
        {ED_height->text().isEmpty(), u"高度不可為空白"},
        {ED_rowgap->text().isEmpty(), u"列距不可為空白"},
        {ED_colgap->text().isEmpty(), u"行距不可為空白"},
        {ED_ychar->text().isEmpty(), u"字型高度不可為空白"},
        {ED_xmargin->text().isEmpty(), u"X 方向間距不可為空白"},
        {ED_ymargin->text().isEmpty(), u"y 方向間距不可為空白"},
        {CB_style->currentIndex() < 0, u"樣式不可為空白"},
        {CB_distrb->currentIndex() < 0, u"分佈方式不可為空白"},
        {CB_font->currentIndex() < 0, u"字型不可為空白"},
        }))
        return;
    // The template format holds a block name of at most 31 bytes and a
    // caption of at most 399; a longer one would be cut when it is read.
    const std::size_t limit = isBlock_ ? quillo::kBlockNameLimit : quillo::kCaptionLimit;
    // Length counts the bytes toBig5 gives, two per Chinese character: for a block, 15 characters
    // (30 bytes) pass and 16 (32 bytes) are refused.
    if (toBig5(ED_name->text()).size() > limit) {
        quillo::WarnBox(QStringLiteral("名稱不可超過 %1 個位元組 (一個中文字佔 2 個位元組)").arg(limit));
        return;
    }

    // The row is read again rather than built anew, so what it holds besides these fields stays.
    RecordRow row = rowOf(item);
    row.caption = ED_name->text();
    // Same order in which FormShow reads them; a list stores its chosen position, so the third
    // style entry is written as 2.
    const QStringList fields = {QString::number(CB_style->currentIndex()), ED_left->text(), ED_top->text(),
                                ED_width->text(), ED_height->text(), ED_rowgap->text(), ED_colgap->text(),
                                QString::number(CB_distrb->currentIndex()),
                                QString::number(CB_font->currentIndex()), ED_ychar->text(),
                                ED_xmargin->text(), ED_ymargin->text()};
    // Fields past the twelfth (a name typed with a blank, read back) stay.
    storeFields(row, fields);
    setRow(item, row);
    // The flag is raised only on a confirm that passed every check, and only when SetItem gave
    // one.
    if (changed) *changed = 1;
    accept();
}

// The row and the caller's flag stay as they were.
void TBlockForm::btn_cancelClick() { reject(); }

}  // namespace gravdraft
