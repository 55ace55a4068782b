#pragma once
// A row of one of the designer's record lists: column 0 and the sub-fields,
// kept as the texts of the record line. The list shows as many sub-fields as
// it has columns; the row keeps them all (a name with a blank gives a
// sub-field no column shows), and knows how many it has.

#include <QTreeWidgetItem>

#include "template_sections.h"

namespace gravdraft {

RecordRow rowOf(const QTreeWidgetItem* item);
void setRow(QTreeWidgetItem* item, const RecordRow& row);

// The texts a dialog edits: sub-field n (1-based) or an empty text when the
// row has fewer.
QString subItem(const QTreeWidgetItem* item, int n);

}  // namespace gravdraft
