// The designer window: its controls, the menu, and the file commands.

#include "gv2_form.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "designer_fonts.h"
#include "file_chooser.h"
#include "message_boxes.h"
#include "preview_pages.h"
#include "vinfo_form.h"

namespace gravdraft {

// A QPointer: it reads null again once the window it names is destroyed.
QPointer<Tgv2_Form> gv2_Form;

// The real dialogs and QCoreApplication::exit are defaults; setFileChooser and setExitProgram
// replace them.
Tgv2_Form::Tgv2_Form(QWidget* parent)
    : QMainWindow(parent),
      chooser_(std::make_unique<DialogFileChooser>()),
      exitProgram_([](int status) { QCoreApplication::exit(status); }) {
    setObjectName(QStringLiteral("gv2_Form"));
    setWindowTitle(QStringLiteral("Gravik v2.1"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Only the first window built claims gv2_Form; later ones leave it alone.
    if (!gv2_Form) gv2_Form = this;

    // The menu comes first, since its actions must exist before they are connected below.
    buildMenu();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The status bar sits at the top of the central layout, not in the main window's own status
    // bar slot.
    ST_head = new QStatusBar(central);
    ST_head->setObjectName(QStringLiteral("ST_head"));
    ST_head->setSizeGripEnabled(false);
    ST_headPanel0 = new QLabel(ST_head);
    ST_headPanel0->setObjectName(QStringLiteral("ST_headPanel0"));
    // A fixed 500-pixel panel; a longer path is cut off on screen.
    ST_headPanel0->setFixedWidth(500);
    // Plain text, so a file name is never read as markup.
    ST_headPanel0->setTextFormat(Qt::PlainText);
    ST_head->addWidget(ST_headPanel0);
    layout->addWidget(ST_head);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(mingFont(16));
    TabSheet1 = buildSourceTab();
    // buildRecordTab fills ListView1 and the four button members through the pointers given;
    // headers pair with widths, and button pointers with names and captions.
    TabSheet2 = buildRecordTab(
        ListView1, "ListView1",
        {QStringLiteral("Block 名稱"), "style", "left", "top", "width", "height", "rowgap", "colgap", "distb.",
         "font", "ychar", "x_magr", "y-magr"},
        {150, 55, 55, 55, 55, 60, 60, 60, 55, 55, 55, 60, 60}, {&btn_Binsert, &btn_Bedit, &btn_Bdelete, &btn_test},
        {"btn_Binsert", "btn_Bedit", "btn_Bdelete", "btn_test"},
        {QStringLiteral("&A 新增"), QStringLiteral("&E 修改"), QStringLiteral("&D 刪除"),
         QStringLiteral("&T 新增至測試區")});
    TabSheet3 = buildTestDataTab();
    TabSheet4 = buildRecordTab(
        LV_Label, "LV_Label",
        {QStringLiteral("Label 名稱"), "style", "left", "top", "width", "height", "rowgap", "colgap", "distb.",
         "font", "ychar", "x_magr", "y-magr"},
        {150, 55, 55, 55, 55, 60, 60, 60, 55, 55, 55, 60, 60}, {&btn_Linsert, &btn_Ledit, &btn_Ldelete},
        {"btn_Linsert", "btn_Ledit", "btn_Ldelete"},
        {QStringLiteral("&A 新增"), QStringLiteral("&E 修改"), QStringLiteral("&D 刪除")});
    TabSheet5 = buildRecordTab(LV_Line, "LV_Line", {"style", "width", "x1", "y1", "x2", "y2"},
                               {150, 100, 100, 100, 100, 100}, {&btn_Ninsert, &btn_Nedit, &btn_Ndelete},
                               {"btn_Ninsert", "btn_Nedit", "btn_Ndelete"},
                               {QStringLiteral("&A 新增"), QStringLiteral("&E 修改"), QStringLiteral("&D 刪除")});
    PageControl1->addTab(TabSheet1, QStringLiteral("報表檔原始碼"));
    PageControl1->addTab(TabSheet2, QStringLiteral("BLOCKS"));
    PageControl1->addTab(TabSheet3, QStringLiteral("測試資料"));
    PageControl1->addTab(TabSheet4, QStringLiteral("LABEL"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Lines"));
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    // The block list's popup menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PM_insert = PopupMenu1->addAction(QStringLiteral("新增一筆資料"));
    PM_insert->setObjectName(QStringLiteral("PM_insert"));
    PM_delete = PopupMenu1->addAction(QStringLiteral("刪除點選的資料"));
    PM_delete->setObjectName(QStringLiteral("PM_delete"));
    PM_test = PopupMenu1->addAction(QStringLiteral("新增至測試資料區"));
    PM_test->setObjectName(QStringLiteral("PM_test"));
    // Only the block list has a popup; the click point comes in viewport coordinates and is mapped
    // to the screen.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });

    // Built once and reused for the window's whole life.
    OpenDialog1 = makeFileDialog("OpenDialog1", true);
    SaveDialog1 = makeFileDialog("SaveDialog1", false);

    connect(New1, &QAction::triggered, this, &Tgv2_Form::New1Click);
    connect(Open1, &QAction::triggered, this, &Tgv2_Form::Open1Click);
    connect(Save1, &QAction::triggered, this, &Tgv2_Form::Save1Click);
    connect(SaveAs1, &QAction::triggered, this, &Tgv2_Form::SaveAs1Click);
    connect(Print1, &QAction::triggered, this, &Tgv2_Form::Print1Click);
    connect(SavePreview1, &QAction::triggered, this, &Tgv2_Form::SavePreview1Click);
    connect(Exit1, &QAction::triggered, this, &Tgv2_Form::Exit1Click);
    connect(MU_help, &QAction::triggered, this, &Tgv2_Form::MU_helpClick);
    connect(ME_text, &QPlainTextEdit::textChanged, this, &Tgv2_Form::ME_textChange);
    // onTabChanged runs on every switch; setCurrentTabQuietly marks the ones the program makes.
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tgv2_Form::onTabChanged);
    connect(btn_Binsert, &QPushButton::clicked, this, &Tgv2_Form::btn_BinsertClick);
    connect(PM_insert, &QAction::triggered, this, &Tgv2_Form::btn_BinsertClick);
    // Edit buttons share the double-click handlers, and the popup entries share the block buttons'
    // handlers.
    connect(btn_Bedit, &QPushButton::clicked, this, &Tgv2_Form::ListView1DblClick);
    connect(btn_Bdelete, &QPushButton::clicked, this, &Tgv2_Form::btn_BdeleteClick);
    connect(PM_delete, &QAction::triggered, this, &Tgv2_Form::btn_BdeleteClick);
    connect(btn_test, &QPushButton::clicked, this, &Tgv2_Form::PM_testClick);
    connect(PM_test, &QAction::triggered, this, &Tgv2_Form::PM_testClick);
    connect(btn_Linsert, &QPushButton::clicked, this, &Tgv2_Form::btn_LinsertClick);
    connect(btn_Ledit, &QPushButton::clicked, this, &Tgv2_Form::LV_LabelDblClick);
    connect(btn_Ldelete, &QPushButton::clicked, this, &Tgv2_Form::btn_LdeleteClick);
    connect(btn_Ninsert, &QPushButton::clicked, this, &Tgv2_Form::btn_NinsertClick);
    connect(btn_Nedit, &QPushButton::clicked, this, &Tgv2_Form::LV_LineDblClick);
    connect(btn_Ndelete, &QPushButton::clicked, this, &Tgv2_Form::btn_NdeleteClick);
    connect(btn_clear, &QPushButton::clicked, this, &Tgv2_Form::btn_clearClick);
    connect(btn_savedata, &QPushButton::clicked, this, &Tgv2_Form::btn_savedataClick);
    connect(btn_readdata, &QPushButton::clicked, this, &Tgv2_Form::btn_readdataClick);

    // Centred by the primary screen's size; with no screen the window keeps its default place.
    resize(681, 430);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    // The window starts as New leaves it, also before it is first shown.
    New1Click();
}

// unique_ptr members die only after this body, so resetting here takes the preview and its page
// files ahead of every other member and child widget.
Tgv2_Form::~Tgv2_Form() {
    // The preview window goes first, deleting its page files.
    preview_.reset();
}

// File1 collects the file commands; Help is a bare action on the menu bar, not a menu.
void Tgv2_Form::buildMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    auto item = [this](const QString& caption, const char* name) {
        QAction* action = File1->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    New1 = item(QStringLiteral("畫新報表檔 &New "), "New1");
    Open1 = item(QStringLiteral("開啟舊檔 &Open ..."), "Open1");
    Save1 = item(QStringLiteral("存檔 &Save"), "Save1");
    SaveAs1 = item(QStringLiteral("另存新檔 Save &As ..."), "SaveAs1");
    File1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Print1 = item(QStringLiteral("預視 &Preview ..."), "Print1");
    // A doubled && shows a single & in the caption.
    SavePreview1 = item(QStringLiteral("儲存並預視 Save && Preview..."), "SavePreview1");
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = item(QStringLiteral("結束離開 E&xit"), "Exit1");
    MU_help = MainMenu1->addAction(QStringLiteral("&Help"));
    MU_help->setObjectName(QStringLiteral("MU_help"));
}

QWidget* Tgv2_Form::buildSourceTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));
    ME_text = new QPlainTextEdit(tab);
    ME_text->setObjectName(QStringLiteral("ME_text"));
    ME_text->setFont(mingFont(13));
    ME_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    ME_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ME_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ME_text->setTabChangesFocus(false);  // Tab types a tab: records are tab separated
    // A tab stop of eight average characters in the 13-pixel Ming font.
    ME_text->setTabStopDistance(8 * ME_text->fontMetrics().averageCharWidth());
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ME_text);
    return tab;
}

// list is passed by reference, so the caller's member points at the new list before this returns,
// which the ListView1 test below needs; the three button lists are walked by the length of
// buttons.
QWidget* Tgv2_Form::buildRecordTab(QTreeWidget*& list, const char* listName, const QStringList& headers,
                                   const QList<int>& widths, const QList<QPushButton**>& buttons,
                                   const QStringList& buttonNames, const QStringList& captions) {
    auto* tab = new QWidget;
    list = new QTreeWidget(tab);
    list->setObjectName(QLatin1String(listName));
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
    // The last column is not stretched, so the given widths hold; rows are read-only and selected
    // whole, one at a time, with edits going through the dialogs.
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setExpandsOnDoubleClick(false);
    // A double-click anywhere in the list, also below the last row, edits
    // the selected row.
    list->viewport()->installEventFilter(this);

    auto* strip = new QWidget(tab);
    strip->setFixedHeight(65);
    auto* row = new QHBoxLayout(strip);
    for (int i = 0; i < buttons.size(); ++i) {
        auto* button = new QPushButton(captions[i], strip);
        button->setObjectName(buttonNames[i]);
        row->addWidget(button);
        *buttons[i] = button;
    }
    // True only while building the block tab: list then refers to ListView1 itself.
    if (list == ListView1) {
        auto* hint = new QLabel(QStringLiteral("或點選資料後按滑鼠右鍵"), strip);
        row->addWidget(hint);
    }
    row->addStretch();

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(list, 1);
    layout->addWidget(strip);
    return tab;
}

QWidget* Tgv2_Form::buildTestDataTab() {
    auto* tab = new QWidget;
    auto* strip = new QWidget(tab);
    strip->setFixedHeight(105);
    auto* captions = new QVBoxLayout;
    captions->addWidget(new QLabel(QStringLiteral("測試資料的格式應為 :"), strip));
    captions->addWidget(new QLabel(QStringLiteral("BLOCK名稱,BLOCK測試資料"), strip));
    captions->addWidget(new QLabel(QStringLiteral("(名稱與資料用逗號隔開)"), strip));
    btn_clear = new QPushButton(QStringLiteral("清除"), strip);
    btn_clear->setObjectName(QStringLiteral("btn_clear"));
    btn_savedata = new QPushButton(QStringLiteral("儲存測試資料"), strip);
    btn_savedata->setObjectName(QStringLiteral("btn_savedata"));
    btn_readdata = new QPushButton(QStringLiteral("讀取測試資料"), strip);
    btn_readdata->setObjectName(QStringLiteral("btn_readdata"));
    auto* row = new QHBoxLayout(strip);
    row->addLayout(captions);
    row->addStretch();
    row->addWidget(btn_clear);
    row->addWidget(btn_savedata);
    row->addWidget(btn_readdata);

    ME_data = new QPlainTextEdit(tab);
    ME_data->setObjectName(QStringLiteral("ME_data"));
    ME_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ME_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Unlike the source text, Tab leaves this editor, as test data is comma separated.
    ME_data->setTabChangesFocus(true);

    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(ME_data, 1);
    return tab;
}

QFileDialog* Tgv2_Form::makeFileDialog(const char* name, bool open) {
    auto* dialog = new QFileDialog(this);
    dialog->setObjectName(QLatin1String(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);  // the chosen file need not exist
    // The open dialog offers report text files first; the save dialog writes over an existing file
    // without asking.
    if (open) {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setNameFilters({QStringLiteral("報表文字檔(*.txt)"), QStringLiteral("所有檔案(*.*)")});
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return dialog;
}

void Tgv2_Form::setFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

void Tgv2_Form::setExitProgram(std::function<void(int)> exitProgram) { exitProgram_ = std::move(exitProgram); }

std::optional<QString> Tgv2_Form::chooseFile(QFileDialog* dialog) {
    // Each dialog opens with the last name chosen in it, whatever for.
    auto chosen = chooser_->choose(*dialog);
    // Only a chosen name is stored; a cancel leaves the dialog's last name in place.
    if (chosen) dialog->selectFile(*chosen);
    return chosen;
}

void Tgv2_Form::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits this to the first show the program makes; FormShow then resets the window
    // again on top of the constructor's reset.
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        FormShow();
    }
}

// Runs New on the first programmatic show, so anything loaded before then is cleared.
void Tgv2_Form::FormShow() { New1Click(); }

void Tgv2_Form::FormKeyDown() {}

void Tgv2_Form::setStatus(const QString& text) { ST_headPanel0->setText(text); }

void Tgv2_Form::showFileError(const QString& message) {
    // An error box with an empty title.
    quillo::boxPresenter()->show(quillo::BoxKind::Error, QString(), message);
}

// setCurrentIndex emits currentChanged at once, so onTabChanged runs while the flag is true;
// choosing the tab already current emits nothing.
void Tgv2_Form::setCurrentTabQuietly(int index) {
    quietTabChange_ = true;
    PageControl1->setCurrentIndex(index);
    quietTabChange_ = false;
}

TextLines Tgv2_Form::sourceLines() const {
    // The raw text keeps every character as typed (no blank for a no-break
    // space); paragraphs are the lines.
    QString text = ME_text->document()->toRawText();
    // toRawText separates paragraphs with U+2029; it becomes a line end before the split.
    text.replace(QChar::ParagraphSeparator, u'\n');
    return splitLines(text);
}

void Tgv2_Form::setSourceLines(const TextLines& lines) {
    // setPlainText moves the view to the top, so the scroll value is saved and restored; replacing
    // the text also fires ME_textChange.
    const int scroll = ME_text->verticalScrollBar()->value();
    ME_text->setPlainText(joinLines(lines));
    ME_text->verticalScrollBar()->setValue(scroll);
}

// Any change, setPlainText included, sets the flag.
void Tgv2_Form::ME_textChange() { text_changed = 1; }

void Tgv2_Form::New1Click() {
    // The empty template: a first record, then the three section names with no entries.
    ME_text->setPlainText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n"));
    // New templates are saved with \r\n line breaks.
    lineBreak_ = LineBreak::CrLf;
    file_name.clear();
    setStatus(QString());
    ListView1->clear();
    LV_Label->clear();
    LV_Line->clear();
    // These zeroes come after setPlainText, whose change signal has just set text_changed.
    modified = text_changed = block_changed = label_changed = line_changed = 0;
    setCurrentTabQuietly(0);
}

std::optional<std::pair<QString, QByteArray>> Tgv2_Form::readChosenFile() {
    // Answers the chosen path with the whole file, or nothing after a cancel or an error box.
    const auto chosen = chooseFile(OpenDialog1);
    if (!chosen) return std::nullopt;
    QFile file(*chosen);
    // The open dialog accepts names that don't exist, so a mistyped name ends here with an error
    // box.
    if (!file.open(QIODevice::ReadOnly)) {
        // Nothing changes: the window keeps what it had.
        showFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(*chosen, file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll reports no failure itself, so the file's error state is checked after it.
    if (file.error() != QFileDevice::NoError) {
        showFileError(QStringLiteral("Read error on \"%1\". %2").arg(*chosen, file.errorString()));
        return std::nullopt;
    }
    return std::make_pair(*chosen, std::move(bytes));
}

void Tgv2_Form::Open1Click() {
    const auto chosen = readChosenFile();
    if (!chosen) return;
    const EditorText text = decodeFileBytes(chosen->second.toStdString());
    // file_name changes only after the read succeeded, so a failed open keeps the old name and
    // text.
    file_name = chosen->first;
    ME_text->setPlainText(text.text);
    // The line break decodeFileBytes reports is kept, so a save writes the file back with the
    // breaks it had.
    lineBreak_ = text.lineBreak;
    // The lists are rebuilt from the new text before every flag is cleared, so the setPlainText
    // above leaves text_changed at 0.
    BlocksFromText();
    LabelsFromText();
    LinesFromText();
    modified = text_changed = block_changed = label_changed = line_changed = 0;
    setStatus(file_name);
}

// A warning only; the save goes on afterwards.
void Tgv2_Form::warnOutsideBig5(const QString& text) {
    const QString missing = charactersOutsideBig5(text);
    if (!missing.isEmpty())
        quillo::WarnBox(QStringLiteral("下列字元不在 Big5 字集中, 存檔時以 ? 代替:\n\n%1").arg(missing));
}

bool Tgv2_Form::writeTemplate(const QString& path) {
    // The text goes through sourceLines and joinLines, so paragraph separators become line ends
    // before encoding.
    const QString text = joinLines(sourceLines());
    warnOutsideBig5(text);
    const std::string bytes = encodeFileBytes(text, lineBreak_);
    QFile file(path);
    // Truncate, so a longer old file leaves no tail behind.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
        return false;
    }
    // A short write, a failed flush and an error on close each stop the save with their own box;
    // the caller then keeps its old name.
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush()) {
        showFileError(QStringLiteral("Write error on \"%1\". %2").arg(path, file.errorString()));
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        showFileError(QStringLiteral("Write error on \"%1\". %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void Tgv2_Form::Save1Click() {
    bool allow = true;
    // The tab-leaving step runs before any dialog, so it runs even when the save is then
    // cancelled.
    PageControl1Changing(allow);
    QString path = file_name;
    if (path.isEmpty()) {
        const auto chosen = chooseFile(SaveDialog1);
        // Cancelling leaves everything, flags included, as it was.
        if (!chosen) return;
        path = *chosen;
    }
    // The name is taken only once the file is written: a failed save
    // leaves the window naming the file it last saved or opened.
    if (!writeTemplate(path)) return;
    file_name = path;
    setStatus(file_name);
    modified = text_changed = block_changed = label_changed = line_changed = 0;
}

void Tgv2_Form::SaveAs1Click() {
    const auto chosen = chooseFile(SaveDialog1);
    if (!chosen) return;
    // Here it runs only after a name was chosen, so a cancelled Save As skips it.
    bool allow = true;
    PageControl1Changing(allow);
    if (!writeTemplate(*chosen)) return;
    file_name = *chosen;
    setStatus(file_name);
    modified = text_changed = block_changed = label_changed = line_changed = 0;
}

void Tgv2_Form::Exit1Click() {
    // Only modified is consulted; after a beep, cancelling the question keeps the window open.
    if (modified > 0) {
        QApplication::beep();
        if (!quillo::AskOkCancel(QStringLiteral("尚未存檔, 是否確定離開 ?"))) return;
    }
    // By default QCoreApplication::exit, which ends the event loop with status 0.
    exitProgram_(0);
}

void Tgv2_Form::MU_helpClick() {
    // Made on first use with no parent, kept in vinfo and reused for every later help request.
    if (!vinfo) vinfo = new Tvinfo(nullptr);
    vinfo->exec();
}

// A double-click on any of the three list viewports edits that list's selected row and is
// consumed, so the list's own double-click handling never sees it; other events pass on.
bool Tgv2_Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ListView1->viewport()) ListView1DblClick();
        else if (watched == LV_Label->viewport()) LV_LabelDblClick();
        else if (watched == LV_Line->viewport()) LV_LineDblClick();
        else return QMainWindow::eventFilter(watched, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace gravdraft
