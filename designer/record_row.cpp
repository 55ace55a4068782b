/*
 * Stores a RecordRow on a tree item: the caption is column 0's text and the full sub-field list
 * sits under a private data role on column 0. The other column texts are only a display copy, so
 * sub-fields beyond the visible columns survive.
 */
#include "record_row.h"

#include <QTreeWidget>

namespace gravdraft {

namespace {
constexpr int kSubItemsRole = Qt::UserRole + 1;
}

RecordRow rowOf(const QTreeWidgetItem* item) {
    RecordRow row;
    if (!item) return row;
    row.caption = item->text(0);
    row.subItems = item->data(0, kSubItemsRole).toStringList();
    return row;
}

void setRow(QTreeWidgetItem* item, const RecordRow& row) {
    if (!item) return;
    item->setData(0, kSubItemsRole, row.subItems);
    item->setText(0, row.caption);
    // Without a tree there is one column per field, e.g. a caption plus 3 sub-items gives columns
    // 1 to 3; columns past the last sub-item are set to empty text.
    const int columns = item->treeWidget() ? item->treeWidget()->columnCount() : int(row.subItems.size()) + 1;
    for (int column = 1; column < columns; ++column)
        item->setText(column, row.subItems.value(column - 1));
}

// n is 1-based; n = 0 or n past the end gives an empty text.
QString subItem(const QTreeWidgetItem* item, int n) { return rowOf(item).subItems.value(n - 1); }

}  // namespace gravdraft
