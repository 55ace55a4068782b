// The record lists of the designer window: kept in step with the source
// text at each tab change; insert, edit and delete through the dialogs.

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "block_form.h"
#include "designer_support.h"
#include "line_form.h"
#include "record_row.h"

namespace gravdraft::test {
namespace {

using quillo::test::big5;

class Lists : public DesignerFixture {
protected:
    // Writes the text to work/t.txt with CRLF line breaks and opens it through the Open handler,
    // with the dialog answered.
    void openText(const QString& text) {
        const auto path = writeTemplate("t.txt", encodeFileBytes(text, LineBreak::CrLf));
        openFile(path);
    }
    // Column 0 of each top-level item is the record's caption.
    QStringList captions(QTreeWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    }
    // Confirms the block dialog after typing a full record.
    static void fillBlockDialog(QWidget* modal, const QString& name) {
        auto* dialog = qobject_cast<TBlockForm*>(modal);
        ASSERT_TRUE(dialog);
        // Only the name, position, size and character height are typed; the gaps and margins keep
        // their default 0 and the combo boxes stay at index 0.
        typeText(dialog->ED_name, name);
        typeText(dialog->ED_left, QStringLiteral("10"));
        typeText(dialog->ED_top, QStringLiteral("20"));
        typeText(dialog->ED_width, QStringLiteral("30"));
        typeText(dialog->ED_height, QStringLiteral("8"));
        typeText(dialog->ED_ychar, QStringLiteral("5"));
        QTest::mouseClick(dialog->btn_confirm, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    }
    static void cancelDialog(QWidget* modal) {
        // Escape goes to the focused control when there is one, so it reaches the dialog's key
        // handling.
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        EXPECT_FALSE(modal->isVisible());
    }
};

TEST_F(Lists, NewTemplateWithOneBlockInserted) {
    // Tab 1 holds the block list.
    clickTab(1);
    whenModal([](QWidget* modal) { fillBlockDialog(modal, QStringLiteral("姓名")); });
    QTest::mouseClick(form->btn_Binsert, Qt::LeftButton);
    // Inserting updates only the list and the flags; the source text is rewritten at the next tab
    // change.
    EXPECT_EQ(form->block_changed, 1);
    EXPECT_EQ(form->modified, 1);
    EXPECT_EQ(sourceText(), QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n"));

    clickTab(0);
    // Leaving the list tab writes the block section back: the keyword gets the row count, and the
    // row is joined with tabs, caption last.
    EXPECT_EQ(sourceText(), QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\t1\n"
                                           "0\t10\t20\t30\t8\t0\t0\t0\t0\t5\t0\t0\t姓名\n"));
    // Writing back clears block_changed and text_changed but keeps modified.
    EXPECT_EQ(form->block_changed, 0);
    EXPECT_EQ(form->text_changed, 0);
    EXPECT_EQ(form->modified, 1);
}

TEST_F(Lists, HeaderCountFollowsTheRows) {
    // The header says 5 but only three rows follow; the list holds the rows that are there.
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\nBLOCK_INFO\t5\n"
                            "0 1 1 9 9 0 0 0 0 4 0 0 A\n0 1 1 9 9 0 0 0 0 4 0 0 B\n0 1 1 9 9 0 0 0 0 4 0 0 C\n"));
    EXPECT_EQ(captions(form->ListView1), (QStringList{"A", "B", "C"}));
    clickTab(1);
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(1));
    QTest::mouseClick(form->btn_Bdelete, Qt::LeftButton);
    EXPECT_EQ(captions(form->ListView1), (QStringList{"A", "C"}));
    // Deleting clears the selection, so the second Delete finds nothing selected.
    EXPECT_TRUE(form->ListView1->selectedItems().isEmpty());
    // Delete again with nothing selected: nothing happens.
    QTest::mouseClick(form->btn_Bdelete, Qt::LeftButton);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 2);

    clickTab(2);
    // The written section counts the two remaining rows and joins them with tabs; the lines before
    // it stay as read.
    EXPECT_TRUE(sourceText().endsWith(QStringLiteral("BLOCK_INFO\t2\n0\t1\t1\t9\t9\t0\t0\t0\t0\t4\t0\t0\tA\n"
                                                     "0\t1\t1\t9\t9\t0\t0\t0\t0\t4\t0\t0\tC\n")));
    EXPECT_TRUE(sourceText().startsWith(QStringLiteral("0\t0\t0\nLINE_INFO\t0\nLABEL_STRING\t0\n")));
}

TEST_F(Lists, ABlockInsertedWithoutABlockSectionVanishes) {
    // There is no BLOCK_INFO line for an inserted block to be written under.
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\n"));
    clickTab(1);
    whenModal([](QWidget* modal) { fillBlockDialog(modal, QStringLiteral("X")); });
    form->btn_BinsertClick();
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 1);
    clickTab(0);
    // The text is unchanged and block_changed is cleared, so the inserted row is not written
    // anywhere.
    EXPECT_EQ(sourceText(), QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\n"));
    EXPECT_EQ(form->block_changed, 0);
    // The next time the text is read, the list follows it again.
    setSourceText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\n\n"));
    clickTab(1);
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
}

TEST_F(Lists, TypedTextIsReadIntoTheListsAtTheNextTabChange) {
    // Lower-case keywords with leading blanks are recognised, with or without a count, and blanks
    // or tabs split fields. The empty line is skipped, and "7" becomes a line row with an empty
    // caption.
    setSourceText(QStringLiteral("0\t0\t0\n line_info\n0 1 10 10 100 10\n\n7\nlabel_string 9\n"
                                 "0 1 2 3 4 5 6 0 0 4 0 0 a b\nblock_info\n0\t1\t2\t3\t4\t5\t6\t0\t0\t4\t0\t0\t姓名\n"));
    EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
    clickTab(4);
    ASSERT_EQ(form->LV_Line->topLevelItemCount(), 2);
    EXPECT_EQ(rowOf(form->LV_Line->topLevelItem(0)), (RecordRow{"0", {"1", "10", "10", "100", "10"}}));
    EXPECT_EQ(rowOf(form->LV_Line->topLevelItem(1)), (RecordRow{"", {"7"}}));
    EXPECT_EQ(form->LV_Line->topLevelItem(1)->text(1), "7");
    ASSERT_EQ(form->LV_Label->topLevelItemCount(), 1);
    // The label line has 14 fields: the last, "b", is the caption, and the row keeps 13 sub items,
    // including "a".
    EXPECT_EQ(form->LV_Label->topLevelItem(0)->text(0), "b");
    EXPECT_EQ(rowOf(form->LV_Label->topLevelItem(0)).subItems.size(), 13);
    EXPECT_EQ(captions(form->ListView1), QStringList{"姓名"});
    // Reading the text clears text_changed.
    EXPECT_EQ(form->text_changed, 0);

    // Deleting the short line writes the section back with single tabs.
    form->LV_Line->setCurrentItem(form->LV_Line->topLevelItem(1));
    form->btn_NdeleteClick();
    clickTab(3);
    // The line row is written caption first with a trailing tab, while the unedited "label_string
    // 9" line keeps its original form.
    EXPECT_TRUE(sourceText().contains(QStringLiteral("\nLINE_INFO\t1\n0\t1\t10\t10\t100\t10\t\nlabel_string 9\n")));
    // Editing the label keeps its hidden field: "a" is written before "b".
    form->LV_Label->setCurrentItem(form->LV_Label->topLevelItem(0));
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBlockForm*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Label data");
        EXPECT_EQ(dialog->ED_name->text(), "b");
        retype(dialog->ED_top, QStringLiteral("3.5"));
        QTest::mouseClick(dialog->btn_confirm, Qt::LeftButton);
    });
    form->LV_LabelDblClick();
    // Confirming the label dialog sets label_changed and modified.
    EXPECT_EQ(form->label_changed, 1);
    EXPECT_EQ(form->modified, 1);
    clickTab(0);
    // The label is written with the count 1, the new top value 3.5, and the kept field "a" before
    // the caption.
    EXPECT_TRUE(sourceText().contains(QStringLiteral("\nLABEL_STRING\t1\n0\t1\t3.5\t3\t4\t5\t6\t0\t0\t4\t0\t0\ta\tb\n")));
}

TEST_F(Lists, InsertGoesAboveTheSelectedRowAndCancelLeavesTheList) {
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n"
                            "0 1 1 9 9 0 0 0 0 4 0 0 A\n0 1 1 9 9 0 0 0 0 4 0 0 B\n"));
    clickTab(1);
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(1));
    // Cancelling leaves the list, the flags and the selection unchanged.
    whenModal([](QWidget* modal) { cancelDialog(modal); });
    QTest::mouseClick(form->btn_Binsert, Qt::LeftButton);
    EXPECT_EQ(captions(form->ListView1), (QStringList{"A", "B"}));
    EXPECT_EQ(form->block_changed, 0);
    EXPECT_EQ(form->modified, 0);
    EXPECT_EQ(form->ListView1->selectedItems().value(0), form->ListView1->topLevelItem(1));

    whenModal([](QWidget* modal) { fillBlockDialog(modal, QStringLiteral("N")); });
    QTest::mouseClick(form->btn_Binsert, Qt::LeftButton);
    // The new row goes above B, the selected row.
    EXPECT_EQ(captions(form->ListView1), (QStringList{"A", "N", "B"}));

    // The popup menu's items do the same as the buttons.
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(0));
    form->PM_delete->trigger();
    EXPECT_EQ(captions(form->ListView1), (QStringList{"N", "B"}));
}

TEST_F(Lists, DoubleClickBelowTheRowsEditsTheSelectedRow) {
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\n0 1 10 10 100 10\nLABEL_STRING\nBLOCK_INFO\n"));
    clickTab(4);
    QWidget* viewport = form->LV_Line->viewport();
    // Nothing selected: nothing opens.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(form->line_changed, 0);

    form->LV_Line->setCurrentItem(form->LV_Line->topLevelItem(0));
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TLineForm*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ED_ty->text(), "10");
        dialog->CB_style->setCurrentIndex(3);
        QTest::mouseClick(dialog->btn_confirm, Qt::LeftButton);
    });
    // With a row selected, the same double-click below the rows edits that row.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
    EXPECT_EQ(form->line_changed, 1);
    EXPECT_EQ(form->modified, 1);
    // The chosen style 3 becomes the caption.
    EXPECT_EQ(form->LV_Line->topLevelItem(0)->text(0), "3");
    clickTab(0);
    // Only the line section is rewritten, with its count added and the row joined by tabs.
    EXPECT_EQ(sourceText(), QStringLiteral("0\t0\t0\nLINE_INFO\t1\n3\t1\t10\t10\t100\t10\t\nLABEL_STRING\nBLOCK_INFO\n"));
}

TEST_F(Lists, EditCancelledLeavesRowAndFlag) {
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n0 1 1 9 9 0 0 0 0 4 0 0 A\n"));
    clickTab(1);
    // Called with no row selected, so no whenModal is armed.
    form->ListView1DblClick();  // nothing selected: no dialog
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(0));
    const RecordRow before = rowOf(form->ListView1->topLevelItem(0));
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TBlockForm*>(modal);
        ASSERT_TRUE(dialog);
        retype(dialog->ED_name, QStringLiteral("Changed"));
        QTest::mouseClick(dialog->btn_cancel, Qt::LeftButton);
    });
    // Cancelling after a change discards it.
    QTest::mouseClick(form->btn_Bedit, Qt::LeftButton);
    EXPECT_EQ(rowOf(form->ListView1->topLevelItem(0)), before);
    EXPECT_EQ(form->block_changed, 0);
    EXPECT_EQ(form->modified, 0);
}

TEST_F(Lists, TabChangesWithoutEditsLeaveTheTextAlone) {
    // The text has a five-field header, a comment, a count that does not match, doubled and
    // trailing blanks and no final newline.
    const QString text = QStringLiteral("1\t5\t5\t2\t-3\n; comment\nLINE_INFO 7\n0  1 10 10 100 10\n\n"
                                        "LABEL_STRING\n  0 1 1 9 9 0 0 0 0 4 0 0 標題  \nBLOCK_INFO\t0");
    openText(text);
    for (int tab : {1, 2, 3, 4, 0, 4, 3}) clickTab(tab);
    EXPECT_EQ(sourceText(), text);
    // A change typed in the text is read, not written back.
    setSourceText(text + QStringLiteral("\n0 1 1 9 9 0 0 0 0 4 0 0 B"));
    clickTab(1);
    // The appended line follows BLOCK_INFO, whose count of 0 does not stop B from joining the
    // block list.
    EXPECT_EQ(captions(form->ListView1), QStringList{"B"});
    EXPECT_EQ(sourceText(), text + QStringLiteral("\n0 1 1 9 9 0 0 0 0 4 0 0 B"));
}

TEST_F(Lists, AddSelectedBlockToTheTestData) {
    openText(QStringLiteral("0\t0\t0\nLINE_INFO\nLABEL_STRING\nBLOCK_INFO\n0 1 1 9 9 0 0 0 0 4 0 0 姓名\n"));
    clickTab(1);
    // With no block selected, nothing is added.
    form->PM_testClick();
    EXPECT_TRUE(form->ME_data->toPlainText().isEmpty());

    form->ME_data->setPlainText(QStringLiteral("地址,台北市"));
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(0));
    QTest::mouseClick(form->btn_test, Qt::LeftButton);
    // The selected block's name is appended on a new line, followed by a comma.
    EXPECT_EQ(form->ME_data->toPlainText(), QStringLiteral("地址,台北市\n姓名,"));
    // The page stays on the block tab.
    EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    form->PM_test->trigger();
    // Each trigger appends the name again, so duplicates accumulate.
    EXPECT_EQ(form->ME_data->toPlainText(), QStringLiteral("地址,台北市\n姓名,\n姓名,"));
}

}  // namespace
}  // namespace gravdraft::test
