/*
 * Builds the read-only help dialog around one plain-text editor showing kVersionAndFormatText, and
 * keeps the global vinfo pointing at the open window. The pointer is cleared when the window
 * closes, and again in the destructor when it still names this window.
 */
#include "vinfo_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "designer_fonts.h"

namespace gravdraft {

QPointer<Tvinfo> vinfo;

Tvinfo::Tvinfo(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("vinfo"));
    setWindowTitle(QStringLiteral("Gravik 版本更新記錄"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Destroyed once closed, so the next Help starts afresh at the top.
    setAttribute(Qt::WA_DeleteOnClose);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(mingFont(13));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(palette);
    // Tab stops are eight average character widths wide, so the tab-separated columns of the help
    // text line up.
    Memo1->setTabStopDistance(8 * Memo1->fontMetrics().averageCharWidth());
    Memo1->setPlainText(QString::fromUtf16(kVersionAndFormatText));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    resize(662, 443);
    // Centres the window on the primary screen's full geometry, not its available area; without a
    // primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
}

Tvinfo::~Tvinfo() {
    // The pointer is cleared only while it still names this window, so a newer help window stays
    // reachable.
    if (vinfo == this) vinfo = nullptr;
}

void Tvinfo::closeEvent(QCloseEvent* event) {
    // The global is cleared before the base class handles the close.
    FormClose();
    QDialog::closeEvent(event);
}

void Tvinfo::FormClose() { vinfo = nullptr; }

}  // namespace gravdraft
