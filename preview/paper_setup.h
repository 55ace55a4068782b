#pragma once
// The paper of a printed sheet, chosen by the paper size code of the
// sheet's template. The printer's own settings are the starting point of
// every sheet; the code changes the paper and the orientation or leaves them.

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <optional>

namespace quillo {

// The runner knows every code; the designer only the standard papers 0-5.
enum class PaperTable { Runner, Designer };

struct PaperChoice {
    std::optional<QPageSize> size;                        // empty: the printer's paper
    std::optional<QPageLayout::Orientation> orientation;  // empty: the printer's orientation
};

// 0 A4 portrait, 1 A4 landscape, 2 JIS B4 landscape, 3 JIS B4 portrait,
// 4 A3 portrait, 5 A3 landscape, 6 and 8 the printer's paper in portrait,
// 7 155 x 115 mm and 9 90 x 38.2 mm (width x length) in portrait; any other
// code (and 6-9 in the designer) changes nothing.
PaperChoice paperChoice(int code, PaperTable table);

// The layout of a sheet: the printer's own paper and orientation with the
// code's changes, without margins (the device adds its unprintable edges).
QPageLayout sheetLayout(int code, PaperTable table, const QPageLayout& printerDefault);

// The same sheet as a printer that feeds paper portrait-first wants it: a
// paper wider than long is fed as its portrait twin in landscape. What is
// drawn on the sheet is the same; only the paper's description changes.
QPageLayout fedLayout(const QPageLayout& sheet);

// Whether two sheets need the same paper (orientation aside).
bool samePaper(const QPageLayout& a, const QPageLayout& b);

}  // namespace quillo
