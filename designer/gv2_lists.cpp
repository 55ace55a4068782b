// The designer window's record lists: filled from the source text, written
// back into it at each tab change, and edited through the record dialogs.

#include <QTreeWidget>

#include "block_form.h"
#include "gv2_form.h"
#include "line_form.h"
#include "record_row.h"

namespace gravdraft {

namespace {

// Created on first use with the owner given and kept in BlockForm; later calls return that same
// dialog, so the owner only counts the first time.
TBlockForm& blockDialog(QWidget* owner) {
    if (!BlockForm) BlockForm = new TBlockForm(owner);
    return *BlockForm;
}

TLineForm& lineDialog(QWidget* owner) {
    if (!LineForm) LineForm = new TLineForm(owner);
    return *LineForm;
}

// With several rows selected, the first of the selection list is taken; with none it returns null,
// and edit and delete then do nothing.
QTreeWidgetItem* selectedRow(QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

}  // namespace

// Rebuilds the list from the section's records in the current source text, discarding any list
// edits not yet written; all items join the list first, then setRow fills each in record order.
void Tgv2_Form::fillList(QTreeWidget* list, Section section) {
    list->clear();
    const QList<RecordRow> rows = readSection(sourceLines().lines, section);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) items << new QTreeWidgetItem;
    list->addTopLevelItems(items);
    for (qsizetype i = 0; i < rows.size(); ++i) setRow(items[i], rows[i]);
}

// Gathers every row in list order and rewrites the section in a copy of the source lines.
void Tgv2_Form::writeList(QTreeWidget* list, Section section) {
    QList<RecordRow> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows << rowOf(list->topLevelItem(i));
    TextLines lines = sourceLines();
    // Without its keyword line the section is not in the text, and the
    // list's edits are dropped.
    if (writeSection(lines, section, rows)) setSourceLines(lines);
}

void Tgv2_Form::BlocksFromText() { fillList(ListView1, Section::Blocks); }
void Tgv2_Form::LabelsFromText() { fillList(LV_Label, Section::Labels); }
void Tgv2_Form::LinesFromText() { fillList(LV_Line, Section::Lines); }
void Tgv2_Form::BlocksToText() { writeList(ListView1, Section::Blocks); }
void Tgv2_Form::LabelsToText() { writeList(LV_Label, Section::Labels); }
void Tgv2_Form::LinesToText() { writeList(LV_Line, Section::Lines); }

// Refills all three lists when the text changed, then writes back each list whose flag is set, in
// the order blocks, lines, labels. When the text and a list both changed since the last call, the
// refill replaces that list's edits before it is written. The change is always allowed.
void Tgv2_Form::PageControl1Changing(bool& AllowChange) {
    if (text_changed > 0) {
        BlocksFromText();
        LinesFromText();
        LabelsFromText();
        text_changed = 0;
    }
    // Each write changes the text (raising text_changed); the lists just
    // written are not read back.
    if (block_changed > 0) {
        BlocksToText();
        block_changed = 0;
        text_changed = 0;
    }
    if (line_changed > 0) {
        LinesToText();
        line_changed = 0;
        text_changed = 0;
    }
    if (label_changed > 0) {
        LabelsToText();
        label_changed = 0;
        text_changed = 0;
    }
    AllowChange = true;
}

// Runs the sync after each tab switch except those made through setCurrentTabQuietly; the allow
// flag is not consulted.
void Tgv2_Form::onTabChanged() {
    if (quietTabChange_) return;
    bool allow = true;
    PageControl1Changing(allow);
}

// The blank row goes in above the selected row, or at the end when none is selected, and the
// dialog edits it in place.
void Tgv2_Form::insertRow(QTreeWidget* list, Section section, int& listFlag) {
    auto* row = new QTreeWidgetItem;
    if (QTreeWidgetItem* selected = selectedRow(list))
        list->insertTopLevelItem(list->indexOfTopLevelItem(selected), row);
    else
        list->addTopLevelItem(row);
    // Line rows carry five fields, block and label rows twelve, all empty under an empty caption.
    const int subItems = section == Section::Lines ? 5 : 12;
    setRow(row, RecordRow{QString(), QStringList(subItems, QString())});

    // The dialog raises confirmed, not the list's flag, so a cancelled insert leaves the flag as
    // it was.
    int confirmed = 0;
    if (section == Section::Lines) {
        TLineForm& dialog = lineDialog(this);
        dialog.SetItem(row, &confirmed);
        dialog.exec();
    } else {
        TBlockForm& dialog = blockDialog(this);
        dialog.SetItem(row, &confirmed,
                       section == Section::Blocks ? QStringLiteral("block") : QStringLiteral("label"));
        dialog.exec();
    }
    if (confirmed > 0) {
        listFlag = 1;
        modified = 1;
    } else {
        delete row;  // the list is as it was
    }
}

// The dialog gets the list's own flag and raises it on confirmation; modified follows whenever the
// flag is set afterwards.
void Tgv2_Form::editRow(QTreeWidget* list, Section section, int& listFlag) {
    QTreeWidgetItem* row = selectedRow(list);
    if (!row) return;
    if (section == Section::Lines) {
        TLineForm& dialog = lineDialog(this);
        dialog.SetItem(row, &listFlag);
        dialog.exec();
    } else {
        TBlockForm& dialog = blockDialog(this);
        dialog.SetItem(row, &listFlag,
                       section == Section::Blocks ? QStringLiteral("block") : QStringLiteral("label"));
        dialog.exec();
    }
    if (listFlag > 0) modified = 1;
}

// Deleting the item takes it out of the list; clearing the selection means a second press does
// nothing until a row is picked again.
void Tgv2_Form::deleteRow(QTreeWidget* list, int& listFlag) {
    QTreeWidgetItem* row = selectedRow(list);
    if (!row) return;
    delete row;
    list->clearSelection();
    listFlag = 1;
    modified = 1;
}

// Each handler ties a list to its section and its own change flag, which PageControl1Changing
// reads at the next tab change.
void Tgv2_Form::btn_BinsertClick() { insertRow(ListView1, Section::Blocks, block_changed); }
void Tgv2_Form::ListView1DblClick() { editRow(ListView1, Section::Blocks, block_changed); }
void Tgv2_Form::btn_BdeleteClick() { deleteRow(ListView1, block_changed); }
void Tgv2_Form::btn_LinsertClick() { insertRow(LV_Label, Section::Labels, label_changed); }
void Tgv2_Form::LV_LabelDblClick() { editRow(LV_Label, Section::Labels, label_changed); }
void Tgv2_Form::btn_LdeleteClick() { deleteRow(LV_Label, label_changed); }
void Tgv2_Form::btn_NinsertClick() { insertRow(LV_Line, Section::Lines, line_changed); }
void Tgv2_Form::LV_LineDblClick() { editRow(LV_Line, Section::Lines, line_changed); }
void Tgv2_Form::btn_NdeleteClick() { deleteRow(LV_Line, line_changed); }

}  // namespace gravdraft
