// The print dialog on the offscreen platform: its controls, the key
// filters, what showing it resets, and numbers that are not numbers.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "fonts.h"
#include "print_test_support.h"
#include "printer_form.h"

namespace quillo::test {
namespace {

// Every dialog test runs against counting ports and a fixture-made job of three pages, so an
// accepted dialog has something to print.
class PrintDialogTest : public PrintFixture {
protected:
    // useCountingPorts comes first, so every port the dialog asks for is counted in
    // documentsBegun.
    PrintDialogTest() {
        useCountingPorts();
        // A print run reaches the printer port and stops there: nothing
        // leaves the machine.
        pages->printerName = "NoSuchQueue";
        // Three pages of paper code 0; only their presence matters here, not their paper.
        addPages({0, 0, 0});
        // Set after addPages, which restores whatever DrawMode it found; the tests check that a
        // print run leaves it at 1.
        pages->DrawMode = 1;
    }
};

// Finds a named child of type T. A missing or differently typed control records a non-fatal
// failure naming it, and null is returned.
template <typename T>
T* control(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Labels and buttons both carry text but share no base class that exposes it, so each is tried in
// turn; any other widget gives an empty string, which fails the caption comparison.
QString captionOf(QWidget& dialog, const char* name) {
    QWidget* widget = control<QWidget>(dialog, name);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

TEST_F(PrintDialogTest, ControlsCaptionsFontsAndStartingChoices) {
    // The same form is built in its runner and designer variants, which differ in edit lengths,
    // fonts and how Edit3 starts.
    for (bool designer : {false, true}) {
        SCOPED_TRACE(designer ? "designer" : "runner");
        TPrinterForm dialog(nullptr, designer);
        EXPECT_EQ(dialog.windowTitle(), "PrinterForm");
        // Object name paired with its expected caption; the literals are UTF-8, hence fromUtf8 in
        // the comparison.
        const std::pair<const char*, const char*> captions[] = {
            {"Label4", "列  印"}, {"RB1", "本頁"},     {"RB3", "全部"}, {"RB2", "從"},
            {"Label1", "第"},     {"Label2", "頁至第"}, {"Label3", "頁"}, {"CB1", "份數選擇"},
            {"Label5", "份"},     {"Label6", "分頁方式"}, {"RB4", "分頁"}, {"RB5", "不分頁"},
            {"Button1", "確定"},  {"Button2", "取消"}};
        for (const auto& [name, caption] : captions) EXPECT_EQ(captionOf(dialog, name), QString::fromUtf8(caption)) << name;
        // The panels only have to exist; control records a failure if one is missing.
        for (const char* panel : {"Panel2", "Panel3"}) control<QWidget>(dialog, panel);

        // The page edits allow 5 digits in the runner and 3 in the designer; the copies edit
        // allows 2 in both.
        EXPECT_EQ(control<QLineEdit>(dialog, "Edit1")->maxLength(), designer ? 3 : 5);
        EXPECT_EQ(control<QLineEdit>(dialog, "Edit2")->maxLength(), designer ? 3 : 5);
        EXPECT_EQ(control<QLineEdit>(dialog, "Edit3")->maxLength(), 2);
        for (QLineEdit* edit : {dialog.Edit1, dialog.Edit2, dialog.Edit3}) EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(dialog.RB1->isChecked());
        EXPECT_TRUE(dialog.RB4->isChecked());
        EXPECT_FALSE(dialog.CB1->isChecked());
        // CB1 starts unticked, and only the runner disables Edit3 while it is unticked.
        EXPECT_EQ(dialog.Edit3->isEnabled(), designer);

        // Fonts are compared with familyForFace's result for the face name rather than with the
        // face name itself.
        const QString kai = familyForFace("標楷體");
        // Pixel sizes per control and variant; for example Label4 is 27 px in the runner and 21 px
        // in the designer.
        const struct {
            QWidget* widget;
            int runner, designerPixels;
        } fonts[] = {{dialog.RB1, 20, 16}, {dialog.Edit1, 20, 16}, {dialog.Button1, 20, 16},
                     {dialog.Label4, 27, 21}, {dialog.RB4, 18, 15}, {dialog.RB5, 18, 15}};
        for (const auto& f : fonts) {
            EXPECT_EQ(f.widget->font().family(), kai) << f.widget->objectName().toStdString();
            EXPECT_EQ(f.widget->font().pixelSize(), designer ? f.designerPixels : f.runner)
                << f.widget->objectName().toStdString();
        }
    }
}

TEST_F(PrintDialogTest, EveryControlIsWhollyVisible) {
    for (bool designer : {false, true}) {
        SCOPED_TRACE(designer ? "designer" : "runner");
        TPrinterForm dialog(nullptr, designer);
        // Geometry is read only once the window is exposed, so layout has been applied.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // The dialog may be larger than these sizes, but never smaller.
        const QSize classic = designer ? QSize(405, 220) : QSize(530, 300);
        EXPECT_GE(dialog.width(), classic.width());
        EXPECT_GE(dialog.height(), classic.height());
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            // Hidden widgets and unnamed children are skipped, so only the form's named controls
            // are checked.
            if (!w->isVisible() || w->objectName().isEmpty()) continue;
            // mapTo puts controls nested in panels into dialog coordinates, so one containment
            // test covers them all.
            const QRect inDialog(w->mapTo(&dialog, QPoint(0, 0)), w->size());
            EXPECT_TRUE(dialog.rect().contains(inDialog)) << w->objectName().toStdString();
            // A caption is clipped if its widget is narrower than its size hint.
            if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
        }
    }
}

TEST_F(PrintDialogTest, EditsTakeDigitsAndBackspaceOnly) {
    TPrinterForm dialog;
    // Ticked first so that the runner's Edit3 is enabled; a disabled line edit takes no typed
    // keys.
    dialog.CB1->setChecked(true);
    const struct {
        QLineEdit* edit;
        const char* typed;
        const char* kept;
    } cases[] = {{dialog.Edit1, "1a2-3 .4", "1234"},
                 {dialog.Edit1, "1234567", "12345"},
                 {dialog.Edit2, "x9+8", "98"},
                 {dialog.Edit3, "3a45", "34"}};
    // Non-digits are dropped and maxLength stops the rest: "1234567" keeps "12345", and "3a45" in
    // Edit3 keeps "34".
    for (const auto& c : cases) {
        c.edit->clear();
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.kept) << c.typed;
    }
    // Edit1 still holds "12345" from the second case, and Backspace takes the last digit.
    QTest::keyClick(dialog.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(dialog.Edit1->text(), "1234");
    QTest::keyClick(dialog.Edit1, Qt::Key_Home);
    // Delete also passes the filter: at the start it removes the 1.
    QTest::keyClick(dialog.Edit1, Qt::Key_Delete);
    EXPECT_EQ(dialog.Edit1->text(), "234");

    // The designer's 3-digit limit: "12345" keeps "123".
    TPrinterForm designer(nullptr, true);
    QTest::keyClicks(designer.Edit1, "12345");
    EXPECT_EQ(designer.Edit1->text(), "123");
}

TEST_F(PrintDialogTest, ShowingTheRunnersDialogResetsTheCopiesOnly) {
    TPrinterForm dialog;
    dialog.CB1->setChecked(true);
    EXPECT_TRUE(dialog.Edit3->isEnabled());
    // Unticking CB1 in the runner empties and disables Edit3.
    dialog.Edit3->setText("4");
    dialog.CB1->setChecked(false);
    EXPECT_TRUE(dialog.Edit3->text().isEmpty());
    EXPECT_FALSE(dialog.Edit3->isEnabled());

    dialog.CB1->setChecked(true);
    dialog.Edit3->setText("4");
    dialog.RB5->setChecked(true);
    dialog.RB2->setChecked(true);
    dialog.Edit1->setText("2");
    dialog.Edit2->setText("3");
    // Showing resets only the copies, CB1 and Edit3; the range choice, paging choice and page
    // edits keep their values.
    dialog.show();
    EXPECT_FALSE(dialog.CB1->isChecked());
    EXPECT_TRUE(dialog.Edit3->text().isEmpty());
    EXPECT_FALSE(dialog.Edit3->isEnabled());
    EXPECT_TRUE(dialog.RB2->isChecked());
    EXPECT_TRUE(dialog.RB5->isChecked());
    EXPECT_EQ(dialog.Edit1->text(), "2");
    EXPECT_EQ(dialog.Edit2->text(), "3");
}

TEST_F(PrintDialogTest, TheDesignersDialogKeepsItsCopies) {
    TPrinterForm dialog(nullptr, true);
    dialog.CB1->setChecked(true);
    dialog.Edit3->setText("4");
    // In the designer, unticking CB1 leaves Edit3 filled and enabled, and showing twice changes
    // nothing.
    dialog.CB1->setChecked(false);
    EXPECT_EQ(dialog.Edit3->text(), "4");
    EXPECT_TRUE(dialog.Edit3->isEnabled());
    dialog.CB1->setChecked(true);
    dialog.show();
    dialog.hide();
    dialog.show();
    EXPECT_TRUE(dialog.CB1->isChecked());
    EXPECT_EQ(dialog.Edit3->text(), "4");
    EXPECT_TRUE(dialog.Edit3->isEnabled());
}

TEST_F(PrintDialogTest, AMissingNumberPrintsNothingAndKeepsTheDialogOpen) {
    const struct {
        // A pointer to the radio-button member, so each case picks which of RB1, RB2 or RB3 to
        // tick on a fresh dialog.
        QRadioButton* TPrinterForm::*choice;
        const char *from, *to, *copies;  // copies nullptr: CB1 not ticked
        // The text that the single message must contain.
        const char* said;
    } cases[] = {{&TPrinterForm::RB2, "", "3", nullptr, "first page"},
                 {&TPrinterForm::RB2, "1", "", nullptr, "last page"},
                 {&TPrinterForm::RB2, "1", "3", "", "copies"},
                 {&TPrinterForm::RB1, "", "", "", "copies"},
                 {&TPrinterForm::RB3, "", "", "", "copies"}};
    for (bool designer : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(designer ? "designer " : "runner ") + c.said);
            // Cleared per case, so the count of one message is per case.
            sink.messages.clear();
            TPrinterForm dialog(nullptr, designer);
            // Shown before the values are set, because showing the runner resets CB1 and Edit3.
            dialog.show();
            (dialog.*c.choice)->setChecked(true);
            dialog.Edit1->setText(c.from);
            dialog.Edit2->setText(c.to);
            dialog.CB1->setChecked(c.copies != nullptr);
            if (c.copies) dialog.Edit3->setText(c.copies);
            // An empty number keeps the dialog open and unaccepted, leaves DrawMode alone and asks
            // for no port. Even 本頁 and 全部 read the copies when CB1 is ticked.
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), 0);
            EXPECT_EQ(pages->DrawMode, 1);
            EXPECT_EQ(documentsBegun, 0);
            ASSERT_EQ(sink.messages.size(), 1u);
            EXPECT_NE(sink.messages[0].text.find(c.said), std::string::npos) << sink.messages[0].text;
        }
}

TEST_F(PrintDialogTest, NumbersNotNeededAreNotRead) {
    // 全部 without copies prints through the rendering pass whatever the
    // other edits hold; 本頁 never reads the range.
    for (bool designer : {false, true})
        for (QRadioButton* TPrinterForm::*choice : {&TPrinterForm::RB3, &TPrinterForm::RB1}) {
            // Reset on every iteration, because the fixture is shared by the whole loop.
            documentsBegun = 0;
            // Never shown, so the runner's reset does not run; CB1 starts unticked and Edit3 is
            // therefore not read.
            TPrinterForm dialog(nullptr, designer);
            (dialog.*choice)->setChecked(true);
            dialog.Edit1->setText("");
            dialog.Edit3->setText("");  // the designer's stays enabled
            // The dialog is accepted and one port is asked for, even though the fixture's queue
            // does not exist.
            dialog.Button1->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(documentsBegun, 1);
            EXPECT_EQ(pages->DrawMode, 1);
        }
}

TEST_F(PrintDialogTest, CancelPrintsNothing) {
    TPrinterForm dialog;
    dialog.show();
    dialog.RB3->setChecked(true);
    // Cancel hides the dialog as rejected, and no port is asked for.
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(documentsBegun, 0);
}

TEST_F(PrintDialogTest, DrawModeIsOneAfterAFailedRun) {
    pages->DrawMode = 1;
    TPrinterForm dialog;
    dialog.RB3->setChecked(true);
    // The queue does not exist, yet a port is still requested once. The run ends with a message
    // naming the queue and DrawMode back at 1.
    dialog.Button1->click();
    EXPECT_EQ(documentsBegun, 1);
    EXPECT_EQ(pages->DrawMode, 1);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_NE(sink.messages.back().text.find("NoSuchQueue"), std::string::npos);
}

}  // namespace
}  // namespace quillo::test
