/*
 * Builds the print dialog from layouts, limits its three number edits to digits, and turns the
 * chosen pages, copies and collation into calls on the current preview's pages. The constructor
 * builds the controls, then sizes the fonts and edits, then fixes the dialog size from the
 * finished layout. Each showing of the runner's dialog resets the copies and centres it.
 * Button1Click reads and clamps every number first. Only then does it enter print mode through
 * PrintRunMode, which holds DrawMode at 0 during the calls and sets it to 1 on leaving.
 */
#include "printer_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "big5_codec.h"
#include "fonts.h"
#include "messages.h"
#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

// Null until the program creates its dialog; TPreviewForm::Button2Click checks it before exec.
TPrinterForm* PrinterForm = nullptr;

namespace {

// Builds a captioned widget of type T with its object name; T must be constructible from (text,
// parent).
template <typename T>
T* named(QWidget* parent, const char* name, const QString& text = QString()) {
    T* widget = new T(text, parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* namedEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // maxLength caps the digits, and setFonts sizes each edit from it.
    edit->setMaxLength(maxLength);
    return edit;
}

// The edits take digits and backspace; every other character is dropped.
// Keys that type no character (arrows, Delete, Enter, Escape, Tab) are left
// to the edit and the dialog.
bool dropsCharacter(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            break;
    }
    const QString text = key->text();
    if (text.isEmpty()) return false;
    // Example: '5' is kept; 'a' is dropped, and so is a key text of two characters even if both
    // are digits.
    return !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9');
}

// The number typed in an edit; false (after a message) when it is not one.
bool readNumber(const QLineEdit* edit, const char* whatToEnter, int& value) {
    // The text is converted to Big5 bytes before StrToInt. The error text is shown as it is, with
    // the prompt put in front only when the edit is empty.
    const std::string text = utf8ToBig5(edit->text().toStdString());
    try {
        value = StrToInt(text);
        return true;
    } catch (const ConversionError& error) {
        ShowMessage(BoxKind::Error, "", text.empty() ? std::string(whatToEnter) + " (" + error.what() + ")"
                                                     : std::string(error.what()));
        return false;
    }
}

// DrawMode is 0 exactly for the length of a print run, 1 afterwards.
class PrintRunMode {
public:
    // The destructor sets 1, not the earlier value, so the pages end in screen mode after every
    // print run, also when a print call throws.
    explicit PrintRunMode(PreviewPages& pages) : pages_(pages) { pages_.DrawMode = 0; }
    ~PrintRunMode() { pages_.DrawMode = 1; }
    PrintRunMode(const PrintRunMode&) = delete;
    PrintRunMode& operator=(const PrintRunMode&) = delete;

private:
    PreviewPages& pages_;
};

}  // namespace

TPrinterForm::TPrinterForm(QWidget* parent, bool designer) : QDialog(parent), designer_(designer) {
    setObjectName(QStringLiteral("PrinterForm"));
    setWindowTitle(QStringLiteral("PrinterForm"));
    buildControls();
    setFonts();
    RB1->setChecked(true);
    RB4->setChecked(true);
    // In the runner the copies edit waits for CB1; the designer's stays enabled.
    if (!designer_) Edit3->setEnabled(false);

    connect(CB1, &QCheckBox::toggled, this, [this] { CB1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The filter routes key presses of all three edits to their KeyPress handlers through
    // eventFilter.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->installEventFilter(this);

    // The classic sizes: the designer's dialog is 405 x 220; the runner's
    // asks for at least 530 x 300. Never smaller than the controls need.
    layout()->activate();
    const QSize classic = designer_ ? QSize(405, 220) : QSize(530, 300);
    setFixedSize(sizeHint().expandedTo(classic));
}

void TPrinterForm::buildControls() {
    // The designer's range edits take up to 3 digits, the runner's 5; the copies take 2.
    const int pageDigits = designer_ ? 3 : 5;

    Label4 = named<QLabel>(this, "Label4", QStringLiteral("列  印"));
    Label4->setAlignment(Qt::AlignCenter);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    RB1 = named<QRadioButton>(Panel2, "RB1", QStringLiteral("本頁"));
    RB3 = named<QRadioButton>(Panel2, "RB3", QStringLiteral("全部"));
    RB2 = named<QRadioButton>(Panel2, "RB2", QStringLiteral("從"));
    Label1 = named<QLabel>(Panel2, "Label1", QStringLiteral("第"));
    Edit1 = namedEdit(Panel2, "Edit1", pageDigits);
    Label2 = named<QLabel>(Panel2, "Label2", QStringLiteral("頁至第"));
    Edit2 = namedEdit(Panel2, "Edit2", pageDigits);
    Label3 = named<QLabel>(Panel2, "Label3", QStringLiteral("頁"));
    pageChoice_ = new QButtonGroup(this);
    // The group makes the three page choices exclusive.
    for (QRadioButton* rb : {RB1, RB3, RB2}) pageChoice_->addButton(rb);

    auto* range = new QHBoxLayout;
    range->addWidget(RB2);
    range->addWidget(Label1);
    range->addWidget(Edit1);
    range->addWidget(Label2);
    range->addWidget(Edit2);
    range->addWidget(Label3);
    range->addStretch();
    auto* pages = new QVBoxLayout(Panel2);
    pages->addWidget(RB1);
    pages->addWidget(RB3);
    pages->addLayout(range);

    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::Panel);
    Panel3->setFrameShadow(QFrame::Raised);
    CB1 = named<QCheckBox>(Panel3, "CB1", QStringLiteral("份數選擇"));
    Edit3 = namedEdit(Panel3, "Edit3", 2);
    Label5 = named<QLabel>(Panel3, "Label5", QStringLiteral("份"));
    Label6 = named<QLabel>(Panel3, "Label6", QStringLiteral("分頁方式"));
    RB4 = named<QRadioButton>(Panel3, "RB4", QStringLiteral("分頁"));
    RB5 = named<QRadioButton>(Panel3, "RB5", QStringLiteral("不分頁"));
    collation_ = new QButtonGroup(this);
    collation_->addButton(RB4);
    collation_->addButton(RB5);

    auto* count = new QHBoxLayout;
    count->addWidget(CB1);
    count->addWidget(Edit3);
    count->addWidget(Label5);
    count->addStretch();
    auto* order = new QHBoxLayout;
    order->addWidget(RB4);
    order->addWidget(RB5);
    order->addStretch();
    auto* copies = new QVBoxLayout(Panel3);
    copies->addLayout(count);
    copies->addWidget(Label6);
    copies->addLayout(order);

    Button1 = named<QPushButton>(this, "Button1", QStringLiteral("確定"));
    Button2 = named<QPushButton>(this, "Button2", QStringLiteral("取消"));
    Button1->setDefault(true);

    auto* panels = new QHBoxLayout;
    panels->addWidget(Panel2, 1);
    panels->addWidget(Panel3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label4);
    all->addLayout(panels, 1);
    all->addLayout(buttons);
}

void TPrinterForm::setFonts() {
    // 標楷體 throughout; the runner's dialog was laid out at 120 pixels per
    // inch, the designer's at 96, hence the two sets of sizes.
    const QString family = familyForFace("標楷體");
    auto sized = [&family](int pixels) {
        QFont font(family);
        font.setPixelSize(pixels);
        return font;
    };
    const int body = designer_ ? 16 : 20;
    setFont(sized(body));
    Label4->setFont(sized(designer_ ? 21 : 27));
    RB4->setFont(sized(designer_ ? 15 : 18));
    RB5->setFont(sized(designer_ ? 15 : 18));
    // Room for the digits each edit takes, and no more.
    const QFontMetrics metrics(sized(body));
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    // Width of maxLength + 1 digits plus 12 pixels. Example: runner Edit1 takes 5 digits; at an
    // advance of 10 px that is 10 * 6 + 12 = 72.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->setFixedWidth(digit * (edit->maxLength() + 1) + 12);
}

void TPrinterForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TPrinterForm::FormShow() {
    // The runner's dialog starts each showing with copies off and empty; the designer's keeps its
    // last state.
    if (!designer_) {
        CB1->setChecked(false);
        Edit3->clear();
        Edit3->setEnabled(false);
        // Centres the dialog on the available area of its screen.
        if (const QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

void TPrinterForm::CB1Click() {
    // The designer ignores the checkbox for Edit3, which stays enabled.
    if (designer_) return;
    if (CB1->isChecked()) {
        Edit3->setEnabled(true);
    } else {
        Edit3->clear();
        Edit3->setEnabled(false);
    }
}

bool TPrinterForm::Edit1KeyPress(const QKeyEvent* key) { return dropsCharacter(key); }
bool TPrinterForm::Edit2KeyPress(const QKeyEvent* key) { return dropsCharacter(key); }
bool TPrinterForm::Edit3KeyPress(const QKeyEvent* key) { return dropsCharacter(key); }

bool TPrinterForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Returning true drops the key; other events and objects go to the base filter.
        if (watched == Edit1) return Edit1KeyPress(key);
        if (watched == Edit2) return Edit2KeyPress(key);
        if (watched == Edit3) return Edit3KeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

void TPrinterForm::Button1Click() {
    PreviewPages* pages = PreviewForm;
    // Without a preview window there is nothing to print, so the dialog closes as cancelled.
    if (!pages) {
        reject();
        return;
    }
    // The options are tested in the order 本頁, 從, 全部. Numbers are read
    // before anything is printed: the range first, then the copies. A
    // number that is not one leaves the dialog open and prints nothing.
    const bool thisPage = RB1->isChecked();
    const bool range = !thisPage && RB2->isChecked();
    const bool all = !thisPage && !range && RB3->isChecked();
    int f = 0, t = 0;
    if (range) {
        if (!readNumber(Edit1, "Enter the first page number", f)) return;
        if (!readNumber(Edit2, "Enter the last page number", t)) return;
        // Clamps to 1..lastPageIndex + 1 and keeps f <= t. Example: with 8 pages, 0 to 20 becomes
        // 1 to 8, and 9 to 4 becomes 4 to 4.
        if (t < 1) t = 1;
        if (f < 1) f = 1;
        if (t > pages->lastPageIndex + 1) t = pages->lastPageIndex + 1;
        if (f > t) f = t;
    }
    const bool copies = CB1->isChecked();
    // Without copies checked the count stays 1; with it checked, an empty or bad Edit3 stops here
    // after a message.
    int c = 1;
    if (copies && !readNumber(Edit3, "Enter the number of copies", c)) return;
    const bool collated = RB4->isChecked();

    {
        PrintRunMode printRun(*pages);
        if (thisPage) {
            // The copy count goes in the third argument for the single page and for collated runs,
            // and in the fourth for uncollated ones.
            pages->PrintPages(pages->currentPageIndex, pages->currentPageIndex, c, 1);
        } else if (range) {
            if (copies && !collated) pages->PrintPages(f - 1, t - 1, 1, c);
            else pages->PrintPages(f - 1, t - 1, c, 1);
        } else if (all) {
            // All pages with no copies asked for go through RenderPages, which in DrawMode 0
            // prints every page.
            if (!copies) pages->RenderPages();
            else if (collated) pages->PrintPages(0, pages->lastPageIndex, c, 1);
            else pages->PrintPages(0, pages->lastPageIndex, 1, c);
        }
    }
    // Reached only after the print calls, with DrawMode back at 1 because printRun has left scope.
    accept();
}

void TPrinterForm::Button2Click() { reject(); }

}  // namespace quillo
