/*
 * Builds the preview window by hand: a top panel of page labels, page edit, buttons and printer
 * list above a scroll box that holds the page image. Navigation writes a one-based page number
 * into E1 and calls RenderPages. In screen mode that updates the labels and buttons, then has
 * DrawScreenPage draw through screenDevice, which opens a QPainter and a PainterDevice on the
 * image. It then ends that drawing so the image can be shown. The first render shows the window
 * modally.
 */
#include "preview_form.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "page_image.h"
#include "painter_device.h"
#include "printer_form.h"
#include "printer_list.h"
#include "render_pass.h"

namespace quillo {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, int x) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, 8, 75, 25);
    return b;
}

// The page number typed into E1, or 0 when it is not a number.
int pageNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TPreviewForm::TPreviewForm(QWidget* owner, Host host) : QDialog(owner), host_(host) {
    setObjectName("PreviewForm");
    setWindowTitle("PreviewForm");
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(800, 570);
    // The runner's starting size is a few pixels larger than the minimum; the designer's equals
    // it.
    resize(host == Host::Runner ? QSize(805, 585) : QSize(800, 570));

    P1 = new QWidget(this);
    P1->setObjectName("P1");
    P1->setFixedHeight(41);
    QFont panelFont = P1->font();
    panelFont.setPixelSize(16);
    P1->setFont(panelFont);

    Label1 = new QLabel(P1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 0, 56, 20);
    Label2 = new QLabel(P1);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 20, 56, 20);

    E1 = new QLineEdit("1", P1);
    E1->setObjectName("E1");
    E1->setGeometry(64, 8, 73, 24);
    // The filter lets eventFilter catch Enter and non-digit keys before the edit sees them.
    E1->installEventFilter(this);

    Button2 = button(P1, "Button2", QStringLiteral("列印"), 152);
    Button4 = button(P1, "Button4", QStringLiteral("上一頁"), 232);
    Button3 = button(P1, "Button3", QStringLiteral("下一頁"), 312);
    Button1 = button(P1, "Button1", QStringLiteral("離開"), 392);

    Label3 = new QLabel(QStringLiteral("選擇印表機"), P1);
    Label3->setObjectName("Label3");
    Label3->setGeometry(480, 8, 88, 24);
    ComboBox1 = new QComboBox(P1);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setGeometry(568, 8, 193, 24);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    Image1 = new PageImage;
    Image1->setObjectName("Image1");
    ScrollBox1->setWidget(Image1);
    // A non-resizable widget keeps the page at the pixel size PageImage::picture fixes, so a
    // larger page scrolls instead of shrinking.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });

    currentPageIndex = 0;
    // -1 means no pages yet: E1KeyDown then rejects every number, since n must be at most
    // lastPageIndex + 1 = 0.
    lastPageIndex = -1;
    FillPrinterList(ComboBox1, printerName);
}

// Ends any open drawing so the painter is finished before the image it paints on is destroyed with
// the child widgets.
TPreviewForm::~TPreviewForm() { endScreenDrawing(); }

const QImage& TPreviewForm::pageImage() const { return Image1->picture(); }

void TPreviewForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    P1->setGeometry(0, 0, width(), 41);
    ScrollBox1->setGeometry(0, 41, width(), height() - 41);
    FormResize();
}

void TPreviewForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TPreviewForm::FormShow() {
    if (host_ == Host::Designer) move(0, 0);
}

void TPreviewForm::FormResize() {
    Label1->move(5, Label1->y());
    Label2->move(5, Label2->y());
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            E1KeyDown(Qt::Key_Return);
            return true;
        }
        // Only digits and backspace are typed into the page number.
        const QString text = key->text();
        // Keys with no text, such as arrows, pass through; a key press whose text holds any
        // non-digit is swallowed. Backspace is exempt because its text is not a digit. Example:
        // '7' passes, 'a' is dropped.
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace) {
            for (QChar c : text)
                if (c < '0' || c > '9') return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::E1KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const QString text = E1->text();
    // A leading zero is refused, so '07' or '0' does nothing; otherwise n must lie in
    // 1..lastPageIndex + 1. Example: with 5 pages, '6' is ignored.
    if (text.isEmpty() || text.startsWith('0')) return;
    const int n = pageNumber(text);
    if (n < 1 || n > lastPageIndex + 1) return;
    RenderPages();
}

void TPreviewForm::Button1Click() { close(); }

void TPreviewForm::Button2Click() {
    if (PrinterForm) PrinterForm->exec();
}

void TPreviewForm::Button3Click() {
    // E1 holds one-based numbers while currentPageIndex is zero-based, so the next page is index +
    // 2 and the previous one is the index itself.
    E1->setText(QString::number(currentPageIndex + 2));
    RenderPages();
}

void TPreviewForm::Button4Click() {
    E1->setText(QString::number(currentPageIndex));
    RenderPages();
}

void TPreviewForm::ComboBox1Change() { printerName = chosenPrinterName(ComboBox1); }

Device* TPreviewForm::screenDevice(int width, int height) {
    // Closes any painter still open on the image before picture() may reallocate it;
    // endScreenDrawing resets the device before the painter because the device was built on
    // *painter_.
    endScreenDrawing();
    QImage& image = Image1->picture(width, height);
    painter_ = std::make_unique<QPainter>(&image);
    device_ = std::make_unique<PainterDevice>(*painter_, 114, true);
    return device_.get();
}

void TPreviewForm::endScreenDrawing() {
    device_.reset();
    if (painter_) painter_->end();
    painter_.reset();
}

void TPreviewForm::invalidateImage() { Image1->update(); }

void TPreviewForm::RenderPages() {
    // In print mode (DrawMode 0) the shared PreviewPages implementation runs instead.
    if (DrawMode != 1) {
        PreviewPages::RenderPages();
        return;
    }
    const int n = pageNumber(E1->text());
    const int m = lastPageIndex + 1;
    // Example: E1 '3' with 5 pages gives currentPageIndex 2, both buttons enabled, and labels for
    // page 3 of 5.
    currentPageIndex = n - 1;
    Button4->setEnabled(n > 1);
    Button3->setEnabled(n < m);
    Label1->setText(QStringLiteral("第%1頁").arg(n));
    Label2->setText(QStringLiteral("共%1頁").arg(m));
    DrawScreenPage(*this);
    // Drawing is ended before update, so the image is no longer held by a painter when paintEvent
    // copies it.
    endScreenDrawing();
    Image1->update();
    // Only the first render opens the window; exec blocks until it closes, and later renders from
    // the buttons just redraw it.
    if (!isVisible()) {
        if (host_ == Host::Runner) {
            // Maximized; without a window manager, the size of the screen.
            if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
            setWindowState(windowState() | Qt::WindowMaximized);
        }
        exec();
    }
}

}  // namespace quillo
