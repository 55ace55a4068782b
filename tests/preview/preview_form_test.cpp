// The preview window on the offscreen platform: page labels, navigation,
// the page number edit, the drawn page, and the page files it owns.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "dos_path.h"
#include "fonts.h"
#include "host_paths.h"
#include "message_boxes.h"
#include "preview_form.h"
#include "quillo.h"
#include "test_application.h"
#include "test_support.h"

namespace quillo::test {
namespace {

// One line across the table and one block; A4.
const char* kTemplate =
    "0\t10\t10\n"
    "LINE_INFO\t1\n0\t1\t0\t5\t150\t5\t\n"
    "LABEL_STRING\t1\n0\t0\t10\t40\t10\t0\t0\t0\t0\t6\t0\t0\tCaption\n"
    "BLOCK_INFO\t1\n0\t0\t30\t150\t20\t0\t0\t0\t0\t10\t0\t0\tValue\n";

// Returns the shared test application, which SetUp calls before any widget is built.
QApplication& app() { return testApplication(); }

// Each test gets a temporary drive, a sink that records messages, and a fresh preview form, all
// destroyed after the test.
class PreviewWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // The template written under the drive's rpt folder is what the engine later opens as
        // c:\kmv\rpt\page.rpt.
        writeFile(drive.rpt() / "page.rpt", kTemplate);
        form = std::make_unique<TPreviewForm>(nullptr);
        form->DrawMode = 1;
    }

    // Each NewPage starts a page, and WriteField fills its Value block with "Page1", "Page2" and
    // so on. Each page is a file that the form later finds through pageFileName.
    void writePages(int count) {
        Quillo engine("c:\\kmv\\rpt\\page.rpt", 1);
        for (int i = 1; i <= count; ++i) {
            engine.NewPage();
            Quillo::WriteField("Value", "Page" + std::to_string(i), 0, 0);
        }
    }

    // Joins the two page labels. On page 3 of 5 this gives "第3頁 共5頁".
    std::string shown() const {
        return form->Label1->text().toStdString() + " " + form->Label2->text().toStdString();
    }

    // Clears E1, types the text and presses Return, which submits the number. E1 keeps the typed
    // text even when the number is refused.
    void typePage(const char* text) {
        form->E1->clear();
        QTest::keyClicks(form->E1, text);
        QTest::keyClick(form->E1, Qt::Key_Return);
    }

    TempDrive drive;
    RecordingSink sink;
    std::unique_ptr<TPreviewForm> form;
};

// Before RenderPages no pages are known: the current index is 0 and the last index is -1.
TEST_F(PreviewWindow, StartsOnPageOneWithNoPages) {
    EXPECT_EQ(form->E1->text(), "1");
    EXPECT_EQ(form->currentPageIndex, 0);
    EXPECT_EQ(form->lastPageIndex, -1);
    EXPECT_EQ(form->Button1->text(), QStringLiteral("離開"));
    EXPECT_EQ(form->Button2->text(), QStringLiteral("列印"));
    EXPECT_EQ(form->Button3->text(), QStringLiteral("下一頁"));
    EXPECT_EQ(form->Button4->text(), QStringLiteral("上一頁"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("選擇印表機"));
    EXPECT_EQ(form->findChild<QComboBox*>("ComboBox1"), form->ComboBox1);
    EXPECT_FALSE(form->ComboBox1->isEditable());
}

// Button3 moves forward and Button4 moves back. Each is disabled at its own end of the job and
// enabled in between.
TEST_F(PreviewWindow, NavigatesAFivePageJob) {
    writePages(5);
    form->show();
    form->RenderPages();
    EXPECT_EQ(shown(), "第1頁 共5頁");
    EXPECT_FALSE(form->Button4->isEnabled());
    EXPECT_TRUE(form->Button3->isEnabled());

    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->E1->text(), "2");
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->E1->text(), "3");
    EXPECT_EQ(shown(), "第3頁 共5頁");
    EXPECT_TRUE(form->Button3->isEnabled() && form->Button4->isEnabled());
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    EXPECT_EQ(shown(), "第1頁 共5頁");

    typePage("5");
    EXPECT_EQ(shown(), "第5頁 共5頁");
    EXPECT_EQ(form->currentPageIndex, 4);
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_TRUE(form->Button4->isEnabled());

    // Refused numbers change nothing and say nothing.
    for (const char* refused : {"6", "0", "05"}) {
        // "6" is past the last page, "0" is before the first, and "05" is refused despite its
        // value of 5. In every case the labels stay on page 5 and no message is shown.
        typePage(refused);
        EXPECT_EQ(form->E1->text().toStdString(), refused);
        EXPECT_EQ(shown(), "第5頁 共5頁") << refused;
    }
    EXPECT_TRUE(sink.messages.empty());
}

// Only digits reach E1: typing "a1b2-" leaves "12", and Backspace then removes the 2.
TEST_F(PreviewWindow, ThePageNumberTakesOnlyDigits) {
    form->E1->clear();
    QTest::keyClicks(form->E1, "a1b2-");
    EXPECT_EQ(form->E1->text(), "12");
    QTest::keyClick(form->E1, Qt::Key_Backspace);
    EXPECT_EQ(form->E1->text(), "1");
}

TEST_F(PreviewWindow, DrawsThePageInRedAndBlack) {
    writePages(1);
    form->show();
    form->RenderPages();
    const QImage& image = form->pageImage();
    // Rows are placed at 114 pixels per inch. The line at 15 mm falls on row 114*15/25.4 = 67.3,
    // that is row 67.
    ASSERT_EQ(image.size(), QSize(1633, 1633));
    // The template line at y = 15 mm (offset 10 + 5): red on the screen.
    const int lineY = static_cast<int>(114 * 15 / 25.4);
    EXPECT_EQ(QColor(image.pixel(200, lineY)), QColor(255, 0, 0));
    // The value's characters are black inside its block (y 40..60 mm).
    int black = 0, red = 0;
    // The block's band, 40 to 60 mm, covers rows 179 up to 269, scanned over the first 700
    // columns.
    for (int y = static_cast<int>(114 * 40 / 25.4); y < static_cast<int>(114 * 60 / 25.4); ++y)
        for (int x = 0; x < 700; ++x) {
            const QColor c(image.pixel(x, y));
            // A pixel counts as dark when both its red and green are below 100, and as red when
            // red is above 200 and green below 100. The band needs over 100 dark pixels and no red
            // ones.
            if (c.red() < 100 && c.green() < 100) ++black;
            if (c.red() > 200 && c.green() < 100) ++red;
        }
    EXPECT_GT(black, 100);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(shown(), "第1頁 共1頁");
    EXPECT_FALSE(form->Button3->isEnabled());
    EXPECT_FALSE(form->Button4->isEnabled());
}

// On a hidden form, RenderPages shows the window modally and blocks. The zero-delay timer runs
// inside that modal loop, checks that the form is the active modal widget, and clicks 離開 so that
// RenderPages can return.
TEST_F(PreviewWindow, AHiddenWindowIsShownModallyUntilClosed) {
    writePages(1);
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == form.get();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    });
    form->RenderPages();  // returns once 離開 closed the window
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(form->isVisible());
}

// Destroying the form removes its five page files but leaves other files alone. Only the template
// and other.rpt survive, and the global PreviewForm is cleared.
TEST_F(PreviewWindow, DestructionDeletesExactlyItsPageFiles) {
    writePages(5);
    writeFile(drive.tmp() / "other.rpt", "kept");
    std::vector<std::string> pageFiles;
    // pageFileName gives a DOS-style name, and toHostPath maps it onto the temporary drive so that
    // std::filesystem can check it.
    for (int i = 0; i < 5; ++i) pageFiles.push_back(toHostPath(form->pageFileName(i)));
    for (const auto& f : pageFiles) ASSERT_TRUE(std::filesystem::exists(f));
    form.reset();
    for (const auto& f : pageFiles) EXPECT_FALSE(std::filesystem::exists(f));
    EXPECT_EQ(drive.files(), (std::vector<std::string>{"kmv/rpt/page.rpt", "kmv/tmp/other.rpt"}));
    EXPECT_EQ(PreviewForm, nullptr);
}

}  // namespace
}  // namespace quillo::test
