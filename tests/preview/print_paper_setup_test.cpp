// The paper of a sheet by its template's paper size code.

#include <QRect>

#include "paper_setup.h"
#include "print_test_support.h"

namespace quillo::test {
namespace {

// Each code is checked against both tables, with a Letter landscape printer so that "kept" is told
// apart from "chosen".
TEST(PaperSetupTest, EachCodeChoosesItsPaperAndOrientation) {
    // The printer's own paper: US Letter in landscape, to tell "unchanged" apart.
    const QPageLayout printer(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
    constexpr auto P = QPageLayout::Portrait;
    constexpr auto L = QPageLayout::Landscape;
    const struct {
        int code;
        double widthMm, lengthMm;  // the paper, portrait as the code defines it
        QPageLayout::Orientation runner, designer;
        bool designerKeepsPaper;
    } cases[] = {
        {0, 210, 297, P, P, false},   {1, 210, 297, L, L, false},  {2, 257, 364, L, L, false},
        {3, 257, 364, P, P, false},   {4, 297, 420, P, P, false},  {5, 297, 420, L, L, false},
        {6, 215.9, 279.4, P, L, true}, {7, 155, 115, P, L, true},   {8, 215.9, 279.4, P, L, true},
        {9, 90, 38.2, P, L, true},    {10, 215.9, 279.4, L, L, true}, {-1, 215.9, 279.4, L, L, true},
    };
    // Codes 0 to 5 are A4, B4 and A3 in both orientations, and the designer matches the runner for
    // them. From code 6 on, the designer keeps the printer's paper in landscape. Code 10 and -1
    // give the runner the printer's own Letter landscape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QPageLayout runner = sheetLayout(c.code, PaperTable::Runner, printer);
        EXPECT_NEAR(runner.pageSize().size(QPageSize::Millimeter).width(), c.widthMm, 0.1);
        EXPECT_NEAR(runner.pageSize().size(QPageSize::Millimeter).height(), c.lengthMm, 0.1);
        EXPECT_EQ(runner.orientation(), c.runner);
        // The runner's sheet layout never has margins.
        EXPECT_EQ(runner.margins(), QMarginsF());

        const QPageLayout designer = sheetLayout(c.code, PaperTable::Designer, printer);
        EXPECT_EQ(designer.orientation(), c.designer);
        // isEquivalentTo compares the paper sizes themselves.
        const QPageSize expected = c.designerKeepsPaper ? printer.pageSize() : runner.pageSize();
        EXPECT_TRUE(designer.pageSize().isEquivalentTo(expected));
    }
}

TEST(PaperSetupTest, PapersWiderThanLongAreFedLengthwise) {
    // The printer's paper passed in; none of the codes used below take their size from it.
    const QPageLayout none(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // Codes 7 and 9 are wider than long. For example, 90 x 38.2 mm is fed as a 38.2 x 90 mm sheet
    // in landscape, so the drawn rectangle is still 90 wide.
    for (int code : {7, 9}) {
        const QPageLayout sheet = sheetLayout(code, PaperTable::Runner, none);
        const QPageLayout fed = fedLayout(sheet);
        const QSizeF paper = fed.pageSize().size(QPageSize::Millimeter);
        EXPECT_LT(paper.width(), paper.height()) << code;
        EXPECT_EQ(fed.orientation(), QPageLayout::Landscape) << code;
        // What is drawn on it is the same rectangle.
        EXPECT_EQ(fed.fullRectPoints(), sheet.fullRectPoints()) << code;
        EXPECT_TRUE(samePaper(sheet, fed));
    }
    // A4 that is already landscape stays landscape, and samePaper counts it as the same paper as
    // A4 portrait but not as A3. Two different label sizes are not the same paper either.
    const QPageLayout a4Landscape = sheetLayout(1, PaperTable::Runner, none);
    EXPECT_EQ(fedLayout(a4Landscape).orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(samePaper(a4Landscape, sheetLayout(0, PaperTable::Runner, none)));
    EXPECT_FALSE(samePaper(a4Landscape, sheetLayout(4, PaperTable::Runner, none)));
    EXPECT_FALSE(samePaper(sheetLayout(7, PaperTable::Runner, none), sheetLayout(9, PaperTable::Runner, none)));
}

}  // namespace
}  // namespace quillo::test
