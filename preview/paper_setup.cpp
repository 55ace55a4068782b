/*
 * Maps a template's paper code to a page size and orientation, and fills in the printer's defaults
 * for whatever the code leaves open. It also compares sheets by the paper they are fed on.
 * paperChoice feeds sheetLayout. fedLayout turns a sheet into portrait-first paper so that
 * samePaper can compare two sheets whatever their orientation.
 */
#include "paper_setup.h"

namespace quillo {

namespace {

QPageSize customSize(double widthMm, double lengthMm) {
    // ExactMatch: a near standard size must not be put in its place.
    return QPageSize(QSizeF(widthMm, lengthMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

}  // namespace

PaperChoice paperChoice(int code, PaperTable table) {
    constexpr auto portrait = QPageLayout::Portrait;
    constexpr auto landscape = QPageLayout::Landscape;
    switch (code) {
        case 0: return {QPageSize(QPageSize::A4), portrait};
        case 1: return {QPageSize(QPageSize::A4), landscape};
        case 2: return {QPageSize(QPageSize::JisB4), landscape};
        case 3: return {QPageSize(QPageSize::JisB4), portrait};
        case 4: return {QPageSize(QPageSize::A3), portrait};
        case 5: return {QPageSize(QPageSize::A3), landscape};
        default: break;
    }
    // Codes 6-9 are known only to the runner table; the designer gets an empty choice, so
    // sheetLayout keeps the printer's paper and orientation.
    if (table == PaperTable::Designer) return {};
    switch (code) {
        case 6:
        case 8: return {std::nullopt, portrait};
        case 7: return {customSize(155.0, 115.0), portrait};
        case 9: return {customSize(90.0, 38.2), portrait};
        default: return {};
    }
}

QPageLayout sheetLayout(int code, PaperTable table, const QPageLayout& printerDefault) {
    const PaperChoice choice = paperChoice(code, table);
    const QPageSize size = choice.size.value_or(printerDefault.pageSize());
    const auto orientation = choice.orientation.value_or(printerDefault.orientation());
    return QPageLayout(size, orientation, QMarginsF(), QPageLayout::Millimeter);
}

QPageLayout fedLayout(const QPageLayout& sheet) {
    const QSizeF size = sheet.pageSize().size(QPageSize::Millimeter);
    // Example: A4 landscape measures 210 x 297 mm, no wider than long, so it is returned as is; a
    // 155 x 115 custom sheet becomes 115 x 155 and its orientation flips.
    if (size.width() <= size.height()) return sheet;
    QPageLayout fed = sheet;
    fed.setPageSize(QPageSize(size.transposed(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    fed.setOrientation(sheet.orientation() == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    return fed;
}

bool samePaper(const QPageLayout& a, const QPageLayout& b) {
    return fedLayout(a).pageSize().isEquivalentTo(fedLayout(b).pageSize());
}

}  // namespace quillo
