// The help window: fixed read-only text, a fresh window for every Help.

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "designer_support.h"
#include "vinfo_form.h"

namespace gravdraft::test {
namespace {

// Uses the whole designer window, because Help is opened from its menu handler.
class HelpWindow : public DesignerFixture {};

TEST_F(HelpWindow, IsReadOnlyAndNewEachTime) {
    // A QPointer becomes null once the window is deleted, which is checked after the help window
    // closes.
    QPointer<Tvinfo> first;
    // Armed before MU_helpClick, which shows the window modally and returns only after it closes;
    // these checks run inside that modal loop.
    whenModal([&first](QWidget* modal) {
        first = qobject_cast<Tvinfo*>(modal);
        ASSERT_TRUE(first);
        EXPECT_EQ(vinfo, first);
        EXPECT_EQ(first->windowTitle(), "Gravik 版本更新記錄");
        EXPECT_EQ(first->size(), QSize(662, 443));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Centred on the primary screen for the fixed 662 by 443 size.
        EXPECT_EQ(first->pos(), QPoint((screen.width() - 662) / 2, (screen.height() - 443) / 2));
        EXPECT_FALSE(first->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_TRUE(first->windowFlags() & Qt::WindowMaximizeButtonHint);

        QPlainTextEdit* memo = first->Memo1;
        const QStringList lines = memo->toPlainText().split(u'\n');
        EXPECT_EQ(lines.size(), 111);
        EXPECT_EQ(lines.value(0), "v2.0 (2000-3-24)");
        EXPECT_EQ(lines.value(1), "* 修正按離開時一定會出現\"尚未存檔\"的提示Box");
        // Tabs and the blanks at line ends are part of the text.
        EXPECT_TRUE(lines.contains("2.  LINE_INFO, LABEL_STRING, BLOCK_INFO 為關鍵字, "));
        EXPECT_TRUE(lines.contains("\tstyle :\t線段種類  { 0 : Solid, 1 : Dash, 2 : Dot, 3 : DashDot, 4 : DashDotDot }"));
        EXPECT_EQ(lines.last(), " 3\t\t6\t\t\t水平分佈邊界對齊");

        const QString before = memo->toPlainText();
        memo->setFocus();
        // Typed keys and Delete leave the text as it was.
        QTest::keyClicks(memo, "abc");
        QTest::keyClick(memo, Qt::Key_Delete);
        EXPECT_EQ(memo->toPlainText(), before);
        // Scrolling to the end here lets the second window show that it starts at the top, being a
        // new window.
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
        first->close();
    });
    form->MU_helpClick();
    // Processing events runs the deferred deletion of the closed window.
    QApplication::processEvents();
    EXPECT_FALSE(first);  // destroyed once closed
    EXPECT_FALSE(vinfo);

    bool checked = false;
    whenModal([&checked](QWidget* modal) {
        auto* second = qobject_cast<Tvinfo*>(modal);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->Memo1->verticalScrollBar()->value(), 0);
        checked = true;
        // Escape closes the window, which ends the modal call below.
        QTest::keyClick(second, Qt::Key_Escape);
    });
    form->MU_helpClick();
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace gravdraft::test
