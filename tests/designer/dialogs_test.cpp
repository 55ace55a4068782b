// The block and label dialog and the line dialog: opening from a row, the
// confirm button, the checks in their order, keys.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "block_form.h"
#include "designer_support.h"
#include "line_form.h"
#include "record_row.h"

namespace gravdraft::test {
namespace {

// Bare dialogs and two list widgets outside any designer window; 13 columns fit a block row
// (caption plus twelve fields) and 6 fit a line row (caption plus five).
class Dialogs : public ::testing::Test, private WithApplication {
protected:
    Dialogs() {
        blocks.setColumnCount(13);
        lines.setColumnCount(6);
    }
    QTreeWidgetItem* addRow(QTreeWidget& list, const RecordRow& row) {
        auto* item = new QTreeWidgetItem(&list);
        setRow(item, row);
        return item;
    }
    // Opens the dialog the way the lists do (here without a modal wait).
    void open(TBlockForm& dialog, QTreeWidgetItem* row, const QString& kind = QStringLiteral("block")) {
        // SetItem loads the row and is given a pointer to flag: flag stays 0 when a confirm is
        // refused or cancelled and becomes 1 after a confirmed edit.
        dialog.SetItem(row, &flag, kind);
        // Hiding first lets a test reopen the same dialog object without closing it; waiting for
        // activation makes later focus and key checks run against an active window.
        dialog.hide();
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    void open(TLineForm& dialog, QTreeWidgetItem* row) {
        dialog.SetItem(row, &flag);
        dialog.hide();
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    RecordingBoxes boxes;
    QTreeWidget blocks;
    QTreeWidget lines;
    int flag = 0;
};

// In the tests below, index 0 is the style, 1 left, 2 top, 5 the row gap, 7 the distribution code
// and 8 the font code.
const RecordRow kFullBlock{"姓名", {"1", "10", "20", "30", "8", "0.5", "1", "4", "2", "5", "0.2", "0.3"}};
// An empty caption and twelve empty fields stand for a new record.
const RecordRow kNewBlock{"", QStringList(12, QString())};

TEST_F(Dialogs, NewBlockOpensWithDefaultsAndConfirmDisabled) {
    TBlockForm dialog(nullptr);
    // The constructed title differs from the one SetItem sets from the kind it is given.
    EXPECT_EQ(dialog.windowTitle(), "BLOCK info.");
    open(dialog, addRow(blocks, kNewBlock));
    EXPECT_EQ(dialog.windowTitle(), "BLOCK data");
    EXPECT_EQ(dialog.Label1->text(), " Block 名稱");
    EXPECT_EQ(dialog.size(), QSize(596, 412));
    // Confirm stays disabled until something is typed; typing the name below enables it.
    EXPECT_FALSE(dialog.btn_confirm->isEnabled());
    for (QLineEdit* edit : {dialog.ED_name, dialog.ED_left, dialog.ED_top, dialog.ED_width, dialog.ED_height,
                            dialog.ED_ychar})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    // The four gap and margin edits start at 0, while the other edits start empty.
    for (QLineEdit* edit : {dialog.ED_rowgap, dialog.ED_colgap, dialog.ED_xmargin, dialog.ED_ymargin})
        EXPECT_EQ(edit->text(), "0") << edit->objectName().toStdString();
    for (QComboBox* box : {dialog.CB_style, dialog.CB_distrb, dialog.CB_font}) EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(dialog.CB_distrb->itemText(2), "2: 水平分佈\t");
    EXPECT_EQ(dialog.CB_font->itemText(0), "0:  細明體\t");
    EXPECT_EQ(dialog.CB_distrb->count(), 8);
    EXPECT_FALSE(dialog.CB_style->isEditable());

    typeText(dialog.ED_name, QStringLiteral("姓名"));
    EXPECT_TRUE(dialog.btn_confirm->isEnabled());
    QTest::mouseClick(dialog.btn_confirm, Qt::LeftButton);
    // The name is filled but the left coordinate is empty, so the first check to fail is x; the
    // warning leaves the dialog open and flag untouched.
    EXPECT_EQ(boxes.texts(), QStringList{"左上角 x 座標不可為空白"});
    EXPECT_EQ(boxes.shown[0].kind, quillo::BoxKind::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(flag, 0);

    // A second opening refills everything and disables confirm again.
    dialog.hide();
    // Reopening with the label kind refills from the full row: field 5 fills ED_rowgap, and codes
    // 4 and 2 at indices 7 and 8 pick those combo entries.
    open(dialog, addRow(blocks, kFullBlock), QStringLiteral("label"));
    EXPECT_EQ(dialog.windowTitle(), "Label data");
    EXPECT_EQ(dialog.Label1->text(), " Label 名稱");
    EXPECT_FALSE(dialog.btn_confirm->isEnabled());
    EXPECT_EQ(dialog.ED_rowgap->text(), "0.5");
    EXPECT_EQ(dialog.CB_distrb->currentIndex(), 4);
    EXPECT_EQ(dialog.CB_font->currentIndex(), 2);
}

TEST_F(Dialogs, BlockChecksRunInTheirOrder) {
    TBlockForm dialog(nullptr);
    // Each step clears one more field: the message is always that of the
    // earliest check that fails.
    struct Step {
        QWidget* control;
        QString message;
    };
    // The steps clear controls in reverse check order: font, checked last, is cleared first; each
    // later step empties a control checked earlier, so the name, checked first, is cleared last.
    const Step steps[] = {
        {dialog.CB_font, "字型不可為空白"},        {dialog.CB_distrb, "分佈方式不可為空白"},
        {dialog.CB_style, "樣式不可為空白"},       {dialog.ED_ymargin, "y 方向間距不可為空白"},
        {dialog.ED_xmargin, "X 方向間距不可為空白"}, {dialog.ED_ychar, "字型高度不可為空白"},
        {dialog.ED_colgap, "行距不可為空白"},       {dialog.ED_rowgap, "列距不可為空白"},
        {dialog.ED_height, "高度不可為空白"},       {dialog.ED_width, "寬度不可為空白"},
        {dialog.ED_top, "左上角 y 座標不可為空白"}, {dialog.ED_left, "左上角 x 座標不可為空白"},
        {dialog.ED_name, "名稱不可為空白"},
    };
    QTreeWidgetItem* row = addRow(blocks, kFullBlock);
    open(dialog, row);
    for (const Step& step : steps) {
        // A combo box counts as empty when it has no current index.
        if (auto* box = qobject_cast<QComboBox*>(step.control)) box->setCurrentIndex(-1);
        else retype(step.control, QString());
        boxes.shown.clear();
        dialog.btn_confirmClick();
        EXPECT_EQ(boxes.texts(), QStringList{step.message});
    }
    // None of the refused confirms wrote anything back to the row.
    EXPECT_EQ(rowOf(row), kFullBlock);
    EXPECT_EQ(flag, 0);

    // A blank is a value; nothing checks numbers.
    open(dialog, row);
    // A lone space passes the emptiness check, and "abc" is accepted in a coordinate field.
    retype(dialog.ED_rowgap, QStringLiteral(" "));
    retype(dialog.ED_left, QStringLiteral("abc"));
    dialog.CB_distrb->setCurrentIndex(7);
    boxes.shown.clear();
    dialog.btn_confirmClick();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(dialog.isVisible());
    // Left lands at index 1, the blank row gap at 5 and distribution 7 at index 7; the rest of the
    // row is unchanged.
    EXPECT_EQ(rowOf(row), (RecordRow{"姓名", {"1", "abc", "20", "30", "8", " ", "1", "7", "2", "5", "0.2", "0.3"}}));
}

TEST_F(Dialogs, CodesWithoutAnEntryOpenWithNoneChosen) {
    TBlockForm dialog(nullptr);
    RecordRow odd = kFullBlock;
    // Style 7, a non-numeric distribution and font -1 match no combo entry.
    odd.subItems[0] = "7";    // style
    odd.subItems[7] = "x";    // distribution, not a number
    odd.subItems[8] = "-1";   // font
    QTreeWidgetItem* row = addRow(blocks, odd);
    open(dialog, row);
    // Unmatched codes leave each combo box with no selection rather than a default.
    EXPECT_EQ(dialog.CB_style->currentIndex(), -1);
    EXPECT_EQ(dialog.CB_distrb->currentIndex(), -1);
    EXPECT_EQ(dialog.CB_font->currentIndex(), -1);
    dialog.btn_confirmClick();
    // Only the style message appears, because the style is checked before the distribution and the
    // font.
    EXPECT_EQ(boxes.texts(), QStringList{"樣式不可為空白"});
    dialog.CB_style->setCurrentIndex(3);
    dialog.CB_distrb->setCurrentIndex(0);
    dialog.CB_font->setCurrentIndex(1);
    dialog.btn_confirmClick();
    // The chosen indices are written back as codes: style 3 at index 0, distribution 0 and font 1
    // at indices 7 and 8.
    EXPECT_EQ(rowOf(row).subItems.mid(0, 1), QStringList{"3"});
    EXPECT_EQ(rowOf(row).subItems.mid(7, 2), (QStringList{"0", "1"}));
}

TEST_F(Dialogs, ShortRowShowsNothingOfTheRecordBefore) {
    TBlockForm dialog(nullptr);
    // A full row is opened first so that the short row must be seen to clear the earlier values.
    open(dialog, addRow(blocks, kFullBlock));
    dialog.hide();
    // A record line of four fields: style, left, top and the name.
    QTreeWidgetItem* shortRow = addRow(blocks, RecordRow{"B", {"2", "5", "6"}});
    open(dialog, shortRow);
    EXPECT_EQ(dialog.ED_name->text(), "B");
    EXPECT_EQ(dialog.CB_style->currentIndex(), 2);
    EXPECT_EQ(dialog.ED_left->text(), "5");
    EXPECT_EQ(dialog.ED_top->text(), "6");
    for (QLineEdit* edit : {dialog.ED_width, dialog.ED_height, dialog.ED_ychar}) EXPECT_TRUE(edit->text().isEmpty());
    for (QLineEdit* edit : {dialog.ED_rowgap, dialog.ED_colgap, dialog.ED_xmargin, dialog.ED_ymargin})
        EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(dialog.CB_distrb->currentIndex(), 0);
    EXPECT_EQ(dialog.CB_font->currentIndex(), 0);

    typeText(dialog.ED_width, QStringLiteral("40"));
    typeText(dialog.ED_height, QStringLiteral("9"));
    typeText(dialog.ED_ychar, QStringLiteral("4"));
    dialog.btn_confirmClick();
    // Confirming writes a full twelve-field row, with 0 for the defaulted gaps, margins and codes.
    EXPECT_EQ(rowOf(shortRow), (RecordRow{"B", {"2", "5", "6", "40", "9", "0", "0", "0", "0", "4", "0", "0"}}));
}

TEST_F(Dialogs, NamesLongerThanTheFormatHoldsAreRefused) {
    TBlockForm dialog(nullptr);
    QTreeWidgetItem* row = addRow(blocks, kFullBlock);
    // The byte counts below take two bytes for each of these characters and one for an ASCII
    // letter; a block name may use 31 bytes and a label 399.
    const QString fifteen = QString(15, QChar(0x540D));  // 名 x 15: 30 bytes
    const struct {
        QString kind;
        QString name;
        bool accepted;
    } cases[] = {
        {"block", fifteen + "A", true},                       // 31 bytes
        {"block", fifteen + "AB", false},                     // 32 bytes
        {"block", fifteen + QChar(0x540D), false},            // 32 bytes
        {"label", QString(199, QChar(0x540D)) + "A", true},   // 399 bytes
        {"label", QString(200, QChar(0x540D)), false},        // 400 bytes
    };
    for (const auto& c : cases) {
        // The trace prints the name's length in characters, so a failing case can be told apart
        // from the others.
        SCOPED_TRACE(c.name.size());
        flag = 0;
        boxes.shown.clear();
        open(dialog, row, c.kind);
        retype(dialog.ED_name, c.name);
        dialog.btn_confirmClick();
        EXPECT_EQ(flag, c.accepted ? 1 : 0);
        EXPECT_EQ(boxes.shown.size(), c.accepted ? 0u : 1u);
        if (!c.accepted) {
            // The refusal message names the limit: 31 for a block, 399 for a label.
            EXPECT_TRUE(boxes.texts().value(0).contains(c.kind == "block" ? "31" : "399"));
            // A refused name is not written into the row's caption.
            EXPECT_NE(rowOf(row).caption, c.name);
        }
        dialog.hide();
    }
}

TEST_F(Dialogs, EscCancelsAndEnterMovesOn) {
    TBlockForm dialog(nullptr);
    QTreeWidgetItem* row = addRow(blocks, kFullBlock);
    open(dialog, row);
    dialog.ED_name->setFocus();
    // Return and Enter both move focus to the next control instead of pressing a button.
    QTest::keyClick(dialog.ED_name, Qt::Key_Return);
    EXPECT_TRUE(dialog.ED_left->hasFocus());
    QTest::keyClick(dialog.ED_left, Qt::Key_Return);
    QTest::keyClick(dialog.ED_top, Qt::Key_Enter);
    EXPECT_TRUE(dialog.CB_style->hasFocus());
    // From the last control the focus wraps to the first; the disabled
    // confirm button is passed over.
    dialog.ED_ymargin->setFocus();
    QTest::keyClick(dialog.ED_ymargin, Qt::Key_Return);
    // From ED_ymargin, focus goes to btn_cancel and from there back to ED_name.
    EXPECT_TRUE(dialog.btn_cancel->hasFocus());
    QTest::keyClick(dialog.btn_cancel, Qt::Key_Return);
    EXPECT_TRUE(dialog.ED_name->hasFocus());
    EXPECT_TRUE(dialog.isVisible());  // Enter pressed no button

    retype(dialog.ED_name, QStringLiteral("Other"));
    // Escape hides the dialog and drops the typed name, so the row and flag stay as they were.
    QTest::keyClick(dialog.ED_name, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rowOf(row), kFullBlock);
    EXPECT_EQ(flag, 0);
}

TEST_F(Dialogs, NewLineOpensWithSolidAndWidthOne) {
    TLineForm dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Line Info.");
    // A line row with an empty caption and five empty fields.
    QTreeWidgetItem* row = addRow(lines, RecordRow{"", QStringList(5, QString())});
    open(dialog, row);
    EXPECT_EQ(dialog.size(), QSize(476, 223));
    // An empty row opens with the first style and a width of 1.
    EXPECT_EQ(dialog.CB_style->currentText(), "0 : Solid");
    EXPECT_EQ(dialog.ED_width->text(), "1");
    EXPECT_FALSE(dialog.btn_confirm->isEnabled());
    dialog.CB_style->setCurrentIndex(1);
    EXPECT_TRUE(dialog.btn_confirm->isEnabled());
    // Choosing a style enables confirm, but the empty start x is then refused.
    QTest::mouseClick(dialog.btn_confirm, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{"線段起始 x 座標不可為空白"});
}

TEST_F(Dialogs, LineChecksRunInTheirOrder) {
    TLineForm dialog(nullptr);
    // The caption holds the style code; 6 matches no entry, so the combo box opens with nothing
    // chosen.
    const RecordRow full{"6", {"2", "0", "0", "100", "0"}};
    QTreeWidgetItem* row = addRow(lines, full);
    open(dialog, row);
    EXPECT_EQ(dialog.CB_style->currentIndex(), -1);
    struct Step {
        QWidget* control;
        QString message;
    };
    // The checks run width, start x, start y, end x, end y, then the style. Each step leaves one
    // more field empty, and the message comes from the earliest failing check; the first step
    // clears nothing because the style is already unset.
    const Step steps[] = {
        {nullptr, "種類不可為空白"},
        {dialog.ED_ty, "線段終止 y 座標不可為空白"},
        {dialog.ED_tx, "線段終止 x 座標不可為空白"},
        {dialog.ED_fy, "線段起始 y 座標不可為空白"},
        {dialog.ED_fx, "線段起始 x 座標不可為空白"},
        {dialog.ED_width, "寬度不可為空白"},
    };
    for (const Step& step : steps) {
        if (step.control) retype(step.control, QString());
        boxes.shown.clear();
        dialog.btn_confirmClick();
        EXPECT_EQ(boxes.texts(), QStringList{step.message});
    }
    // None of the refused confirms changed the row.
    EXPECT_EQ(rowOf(row), full);

    open(dialog, row);
    dialog.CB_style->setCurrentIndex(3);
    // The leading blank is kept in the value written back, and the style index becomes the
    // caption.
    retype(dialog.ED_fx, QStringLiteral(" 1.5"));
    dialog.btn_confirmClick();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(rowOf(row), (RecordRow{"3", {"2", " 1.5", "0", "100", "0"}}));
}

TEST_F(Dialogs, LineDialogShortRowAndEsc) {
    TLineForm dialog(nullptr);
    // A full row first, so the short row's opening must be seen to clear the coordinates.
    open(dialog, addRow(lines, RecordRow{"1", {"2", "3", "4", "5", "6"}}));
    dialog.hide();
    QTreeWidgetItem* shortRow = addRow(lines, RecordRow{"", {"7"}});
    open(dialog, shortRow);
    // An empty caption selects style 0, and the single field fills the width.
    EXPECT_EQ(dialog.CB_style->currentIndex(), 0);
    EXPECT_EQ(dialog.ED_width->text(), "7");
    for (QLineEdit* edit : {dialog.ED_fx, dialog.ED_fy, dialog.ED_tx, dialog.ED_ty}) EXPECT_TRUE(edit->text().isEmpty());
    dialog.ED_fx->setFocus();
    QTest::keyClick(dialog.ED_fx, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Escape leaves the short row as it was, without padding it out.
    EXPECT_EQ(rowOf(shortRow), (RecordRow{"", {"7"}}));
    EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace gravdraft::test
