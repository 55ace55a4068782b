// The designer window: start-up, the menu, and the file commands New, Open,
// Save, Save As and Exit.

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "block_form.h"
#include "designer_support.h"

namespace gravdraft::test {
namespace {

using quillo::test::big5;
using quillo::test::readFile;

// The source text a new template gets: a header of three zeros, then the three section keywords
// with no counts.
const QString kNewTemplate = QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n");

// A template as the designer writes it, in Big5 with CR LF line ends.
std::string sampleTemplate(bool finalBreak = true) {
    // Two line records, one label and two blocks. Each line record ends in a tab after its sixth
    // value, while label and block records carry twelve numbers and then the caption. With
    // finalBreak false the last block record has no CR LF, which the byte-for-byte test needs.
    std::string text = big5(
        "0\t10\t20\r\n"
        "LINE_INFO\t2\r\n"
        "0\t1\t0\t0\t100\t0\t\r\n"
        "1\t3\t0\t10\t100\t10\t\r\n"
        "LABEL_STRING\t1\r\n"
        "0\t0\t0\t50\t8\t0\t0\t4\t0\t6\t0\t0\t收　據\r\n"
        "BLOCK_INFO\t2\r\n"
        "0\t0\t10\t40\t8\t0\t0\t0\t0\t5\t0\t0\t姓名\r\n"
        "0\t40\t10\t60\t8\t0\t0\t0\t1\t5\t0\t0\t地址");
    if (finalBreak) text += "\r\n";
    return text;
}

class MainWindow : public DesignerFixture {
protected:
    // Adds a block through the insert button and its dialog.
    void insertBlockThroughDialog(const QString& name) {
        // The handler is queued before the click that opens the dialog, so it is ready when the
        // modal window comes up; a failing ASSERT_TRUE inside it returns only from the lambda.
        whenModal([name](QWidget* modal) {
            auto* dialog = qobject_cast<TBlockForm*>(modal);
            ASSERT_TRUE(dialog);
            typeText(dialog->ED_name, name);
            // Five fields get 5. The saved record 0 5 5 5 5 0 0 0 0 5 0 0 shows that they land in
            // fields two to five and field ten.
            for (QLineEdit* edit : {dialog->ED_left, dialog->ED_top, dialog->ED_width, dialog->ED_height,
                                    dialog->ED_ychar})
                typeText(edit, QStringLiteral("5"));
            QTest::mouseClick(dialog->btn_confirm, Qt::LeftButton);
        });
        QTest::mouseClick(form->btn_Binsert, Qt::LeftButton);
    }
};

TEST_F(MainWindow, StartsWithANewUntitledTemplate) {
    EXPECT_EQ(form->windowTitle(), "Gravik v2.1");
    EXPECT_EQ(form->size(), QSize(681, 430));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is centred on the primary screen with integer halves: on a 1920 by 1080 screen it
    // sits at ((1920-681)/2, (1080-430)/2) = (619, 325).
    EXPECT_EQ(form->pos(), QPoint((screen.width() - 681) / 2, (screen.height() - 430) / 2));

    EXPECT_EQ(sourceText(), kNewTemplate);
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->file_name.isEmpty());
    EXPECT_TRUE(form->ST_headPanel0->text().isEmpty());
    EXPECT_EQ(form->ST_headPanel0->width(), 500);
    // The name panel sits above the tab pages.
    EXPECT_LT(form->ST_head->geometry().top(), form->PageControl1->geometry().top());
    // All five change flags start at zero, and none of the three lists has a row.
    for (int flag : {form->modified, form->text_changed, form->block_changed, form->label_changed,
                     form->line_changed})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(form->ListView1->topLevelItemCount() + form->LV_Label->topLevelItemCount() +
                  form->LV_Line->topLevelItemCount(),
              0);

    // The tests switch tabs by index (1 blocks, 2 test data, 3 labels, 4 lines), so this order
    // must hold, and each list tab must hold its own tree.
    const QStringList tabs = {"報表檔原始碼", "BLOCKS", "測試資料", "LABEL", "Lines"};
    ASSERT_EQ(form->PageControl1->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(form->PageControl1->tabText(i), tabs[i]);
    EXPECT_EQ(form->PageControl1->widget(1)->findChild<QTreeWidget*>(), form->ListView1);
    EXPECT_EQ(form->PageControl1->widget(3)->findChild<QTreeWidget*>(), form->LV_Label);
    EXPECT_EQ(form->PageControl1->widget(4)->findChild<QTreeWidget*>(), form->LV_Line);

    QStringList menu;
    // Separators are recorded as a dash, so the list shows where the menu is split.
    for (QAction* action : form->File1->actions())
        menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // In Qt a doubled ampersand shows one literal ampersand in a menu text.
    EXPECT_EQ(menu, (QStringList{"畫新報表檔 &New ", "開啟舊檔 &Open ...", "存檔 &Save", "另存新檔 Save &As ...", "-",
                                 "預視 &Preview ...", "儲存並預視 Save && Preview...", "-", "結束離開 E&xit"}));
    QStringList top;
    for (QAction* action : form->MainMenu1->actions()) top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Help"}));
    // Help is a plain top-level action with no drop-down menu.
    EXPECT_FALSE(form->MU_help->menu());
    // No File command has a keyboard shortcut.
    for (QAction* action : form->File1->actions()) EXPECT_TRUE(action->shortcut().isEmpty());
}

// In the source editor the Tab key inserts a tab character and keeps focus; in the test-data
// editor it inserts nothing and moves focus away.
TEST_F(MainWindow, TabTypesATabInTheSourceButLeavesTheTestData) {
    form->ME_text->setFocus();
    // The cursor goes to the end so the tab is appended after the last line break.
    form->ME_text->moveCursor(QTextCursor::End);
    QTest::keyClick(form->ME_text, Qt::Key_Tab);
    EXPECT_EQ(sourceText(), kNewTemplate + "\t");
    EXPECT_TRUE(form->ME_text->hasFocus());

    clickTab(2);
    form->ME_data->setFocus();
    QTest::keyClick(form->ME_data, Qt::Key_Tab);
    EXPECT_TRUE(form->ME_data->toPlainText().isEmpty());
    EXPECT_FALSE(form->ME_data->hasFocus());
}

TEST_F(MainWindow, OpenFillsTheListsAndNewEmptiesThem) {
    const auto path = writeTemplate("receipt.txt", sampleTemplate());
    openFile(path);
    EXPECT_EQ(form->file_name, qs(path));
    EXPECT_EQ(form->ST_headPanel0->text(), qs(path));
    // Column 0 is a block's caption and column k its k-th number, so the second block's ninth
    // field, 1, is in column 9.
    ASSERT_EQ(form->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(form->ListView1->topLevelItem(0)->text(0), "姓名");
    EXPECT_EQ(form->ListView1->topLevelItem(1)->text(9), "1");
    ASSERT_EQ(form->LV_Label->topLevelItemCount(), 1);
    EXPECT_EQ(form->LV_Label->topLevelItem(0)->text(0), "收　據");
    ASSERT_EQ(form->LV_Line->topLevelItemCount(), 2);
    // For a line record the first field is in column 0 and the rest follow, so the row 1 3 0 10
    // 100 10 shows 10 in column 5.
    EXPECT_EQ(form->LV_Line->topLevelItem(1)->text(0), "1");
    EXPECT_EQ(form->LV_Line->topLevelItem(1)->text(5), "10");
    // Loading the file into the editor is not counted as typing.
    EXPECT_EQ(form->text_changed, 0);

    clickTab(3);
    // New clears the lists and the name and goes back to the source tab, even when called from
    // another tab.
    form->New1Click();
    EXPECT_EQ(sourceText(), kNewTemplate);
    EXPECT_EQ(form->ListView1->topLevelItemCount() + form->LV_Label->topLevelItemCount() +
                  form->LV_Line->topLevelItemCount(),
              0);
    EXPECT_TRUE(form->ST_headPanel0->text().isEmpty());
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);

    // The next Save asks for a name.
    form->Save1Click();
    // With the name cleared, Save opens the save dialog. No answer is queued, so it is cancelled
    // and the name stays empty; the first entry is the open dialog used by openFile.
    EXPECT_EQ(files->dialogsShown, (QStringList{"OpenDialog1", "SaveDialog1"}));
    EXPECT_TRUE(form->file_name.isEmpty());
}

TEST_F(MainWindow, OpenAndSaveKeepTheFileByteForByte) {
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') everyByte += static_cast<char>(b);
    // The NUL case gives its length, 7 + 11 + 5 = 23 bytes, since the literal would otherwise end
    // at the NUL.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"crlf.txt", sampleTemplate(true)},
        {"no-final-break.txt", sampleTemplate(false)},
        {"lf.txt", "0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\t1\n0\t1\t1\t9\t9\t0\t0\t0\t0\t4\t0\t0\t" + big5("日期") + "\n"},
        {"odd-bytes.txt", "0\t0\t0\r\n" + everyByte + "\r\nBLOCK_INFO\r\n" + everyByte},
        {"nul.txt", std::string("0\t0\t0\r\nLINE_INFO\r\nA\0B\r\n", 23)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = writeTemplate(c.name, c.bytes);
        openFile(path);
        // Save after an unedited open writes the same bytes back, keeping the file's line breaks
        // and its final break or lack of one.
        form->Save1Click();
        EXPECT_EQ(readFile(path), c.bytes);
        // Visiting every tab without an edit changes nothing either.
        for (int tab : {1, 2, 3, 4, 0}) clickTab(tab);
        const auto copy = drive.root() / "work" / (std::string("copy-") + c.name);
        // Save As moves the window to the new name.
        saveAs(copy);
        EXPECT_EQ(readFile(copy), c.bytes);
        EXPECT_EQ(form->file_name, qs(copy));
    }
}

// A list edit marks the template modified. A cancelled Save As must not even copy the list into
// the source text, while Save writes the list back with a new count.
TEST_F(MainWindow, SaveWritesEditedListsAndSaveAsCancelledChangesNothing) {
    const auto path = writeTemplate("receipt.txt", sampleTemplate());
    openFile(path);
    clickTab(1);
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(0));
    form->btn_BdeleteClick();
    EXPECT_EQ(form->modified, 1);

    const QString before = sourceText();
    form->SaveAs1Click();  // cancelled: no synchronisation either
    EXPECT_EQ(sourceText(), before);
    EXPECT_EQ(form->modified, 1);
    // The block edit stays pending until a save succeeds.
    EXPECT_EQ(form->block_changed, 1);
    EXPECT_EQ(form->file_name, qs(path));

    // Save copies the edited block list into the source and writes it. BLOCK_INFO now counts 1 and
    // only the second block is left; the other sections are unchanged.
    form->Save1Click();
    EXPECT_EQ(readFile(path), big5("0\t10\t20\r\nLINE_INFO\t2\r\n0\t1\t0\t0\t100\t0\t\r\n1\t3\t0\t10\t100\t10\t\r\n"
                                   "LABEL_STRING\t1\r\n0\t0\t0\t50\t8\t0\t0\t4\t0\t6\t0\t0\t收　據\r\n"
                                   "BLOCK_INFO\t1\r\n0\t40\t10\t60\t8\t0\t0\t0\t1\t5\t0\t0\t地址\r\n"));
    // A successful save clears modified, text_changed and block_changed.
    for (int flag : {form->modified, form->text_changed, form->block_changed}) EXPECT_EQ(flag, 0);
}

// The list is copied into the source before the save dialog opens, so cancelling still leaves the
// new block in the text.
TEST_F(MainWindow, SaveOfAnUntitledTemplateWithTheDialogCancelled) {
    clickTab(1);
    insertBlockThroughDialog(QStringLiteral("姓名"));
    ASSERT_EQ(form->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(form->modified, 1);

    form->Save1Click();  // the dialog is cancelled
    // An untitled template goes straight to the save dialog.
    EXPECT_EQ(files->dialogsShown, QStringList{"SaveDialog1"});
    // The last LF of the new template is dropped, and BLOCK_INFO gets a tab and its count of 1,
    // then the record and an LF.
    EXPECT_EQ(sourceText(), kNewTemplate.left(kNewTemplate.size() - 1) +
                                QStringLiteral("\t1\n0\t5\t5\t5\t5\t0\t0\t0\t0\t5\t0\t0\t姓名\n"));
    EXPECT_EQ(form->modified, 1);
    EXPECT_TRUE(form->file_name.isEmpty());
    // Nothing at all is written to disk.
    EXPECT_EQ(drive.files(), (std::vector<std::string>{}));

    // Saved at last: the name is remembered by the dialog for next time.
    const auto path = drive.root() / "new.txt";
    // Queuing a path answers the next save dialog with it.
    files->answers.push_back(qs(path));
    form->Save1Click();
    // A template that never came from a file is written with CR LF line ends.
    EXPECT_EQ(readFile(path), big5("0\t0\t0\r\nLINE_INFO\r\nLABEL_STRING\r\nBLOCK_INFO\t1\r\n"
                                   "0\t5\t5\t5\t5\t0\t0\t0\t0\t5\t0\t0\t姓名\r\n"));
    EXPECT_EQ(form->ST_headPanel0->text(), qs(path));
    form->SaveAs1Click();
    // The next Save As opens its dialog preset with the last saved path.
    EXPECT_EQ(files->presetNames.last(), qs(path));
}

// A failed Open or Save As shows an error and leaves the name, the header panel, the text and the
// file on disk as they were.
TEST_F(MainWindow, FailedOpenAndSaveChangeNothing) {
    const auto path = writeTemplate("receipt.txt", sampleTemplate());
    openFile(path);
    const QString text = sourceText();

    // Opening a file that does not exist shows one error box naming it.
    openFile(drive.root() / "missing" / "nothing.txt");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, quillo::BoxKind::Error);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("nothing.txt")));
    EXPECT_EQ(form->file_name, qs(path));
    EXPECT_EQ(sourceText(), text);

    clickTab(4);
    form->LV_Line->setCurrentItem(form->LV_Line->topLevelItem(0));
    // A line record is deleted so that the Save As below has an edit to write.
    form->btn_NdeleteClick();
    // The target folder does not exist, so the write fails with a second box.
    saveAs(drive.root() / "missing" / "folder" / "out.txt");
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(form->file_name, qs(path));
    EXPECT_EQ(form->ST_headPanel0->text(), qs(path));
    EXPECT_EQ(form->modified, 1);
    // The list was still copied into the source: LINE_INFO now counts one record.
    EXPECT_TRUE(sourceText().contains(QStringLiteral("LINE_INFO\t1\n")));
    EXPECT_EQ(readFile(path), sampleTemplate());
}

// Exit asks only when a list was edited. With no edits, or with only typed source text, it ends at
// once with code 0.
TEST_F(MainWindow, ExitAsksOnlyAboutListEdits) {
    form->Exit1Click();
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(boxes.shown.empty());

    // Typing in the source is not a list edit.
    setSourceText(QStringLiteral("1\t0\t0\nLINE_INFO\n"));
    EXPECT_EQ(form->text_changed, 1);
    form->Exit1Click();
    // Each exit appends its code, so a second entry means the second Exit also ended at once.
    EXPECT_EQ(exits.size(), 2u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindow, ExitAfterAListEditAsksAndCancelKeepsTheWindow) {
    const auto path = writeTemplate("receipt.txt", sampleTemplate());
    openFile(path);
    clickTab(4);
    form->LV_Line->setCurrentItem(form->LV_Line->topLevelItem(0));
    form->btn_NdeleteClick();

    // Open cancelled: the edit is still pending.
    form->Open1Click();
    EXPECT_EQ(form->modified, 1);

    form->Exit1Click();  // Cancel
    // With no answer queued the question is refused, so nothing exits.
    EXPECT_TRUE(exits.empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_EQ(boxes.shown[0].text, "尚未存檔, 是否確定離開 ?");

    // Ok confirms leaving without saving.
    boxes.answers.push_back(quillo::Answer::Ok);
    form->Exit1Click();
    EXPECT_EQ(exits, std::vector<int>{0});
    // Nothing was saved.
    EXPECT_EQ(readFile(path), sampleTemplate());

    // After Save the question is gone.
    exits.clear();
    // Save clears the pending edit, so this Exit adds no box and the count stays at the two
    // questions shown so far.
    form->Save1Click();
    form->Exit1Click();
    EXPECT_EQ(exits, std::vector<int>{0});
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(MainWindow, SavingCharactersBig5LacksWarnsFirst) {
    setSourceText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING 1\n0 0 0 9 9 0 0 0 0 4 0 0 简体😀简?\nBLOCK_INFO\n"));
    const auto path = drive.root() / "form.txt";
    saveAs(path);
    EXPECT_EQ(boxes.texts(), QStringList{"下列字元不在 Big5 字集中, 存檔時以 ? 代替:\n\n简😀"});
    // Blank-separated records are saved as typed, since no list was edited; only the line breaks
    // become CR LF.
    EXPECT_EQ(readFile(path), big5("0\t0\t0\r\nLINE_INFO\r\nLABEL_STRING 1\r\n0 0 0 9 9 0 0 0 0 4 0 0 ?体???\r\nBLOCK_INFO\r\n"));
    // A template of Big5 text saves without a word.
    boxes.shown.clear();
    openFile(writeTemplate("ok.txt", sampleTemplate()));
    // A template whose text is all Big5 saves without any box.
    form->Save1Click();
    EXPECT_TRUE(boxes.shown.empty());
}

// Types the path into the dialog's name field, as a user does, and accepts.
void chooseInDialog(QFileDialog* dialog, const QString& path) {
    // The name field is found by its object name. Typing the full path there and pressing Return
    // accepts the dialog, which must then be hidden.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(name);
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindow, TheRealOpenDialogOffersTextFilesFirst) {
    // A DialogFileChooser is installed, so the real file dialog is shown instead of queued
    // answers.
    form->setFileChooser(std::make_unique<DialogFileChooser>());
    const auto path = writeTemplate("receipt.txt", sampleTemplate());
    QStringList filters;
    whenModal([&filters, &path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // The filters are read while the dialog is up, before the path is chosen.
        filters = dialog->nameFilters();
        chooseInDialog(dialog, qs(path));

    });
    form->Open1Click();
    EXPECT_EQ(filters, (QStringList{"報表文字檔(*.txt)", "所有檔案(*.*)"}));
    EXPECT_EQ(form->file_name, qs(path));
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 2);

    // The save dialog asks nothing before replacing a file.
    whenModal([&path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // The save dialog does not ask before replacing a file, so choosing the opened file's own
        // path saves at once.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        chooseInDialog(dialog, qs(path));

    });
    form->SaveAs1Click();
    // Saving the unedited template over itself leaves the same bytes.
    EXPECT_EQ(readFile(path), sampleTemplate());
}

}  // namespace
}  // namespace gravdraft::test
