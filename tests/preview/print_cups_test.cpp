// Print runs on a real CUPS queue (cups-pdf): the PDFs that arrive show
// which sheets were printed, in which order, on which paper.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

#include "print_test_support.h"
#include "printer_form.h"
#include "printer_job.h"
#include "printer_list.h"
#include "printer_ports.h"

namespace quillo::test {
namespace {

using Numbers = std::vector<int>;

// What a sheet of the output should be: its page, its paper (as the printer
// is fed: width x length in mm) and whether the form is turned on it.
struct Sheet {
    // The page number printed on the sheet, read back from the PDF's text.
    int page;
    double widthMm, lengthMm;
    // Compared with textRunsDown in the PDF, which is set when the form's text runs down the
    // sheet.
    bool turned;
};
// Paper sizes in mm as fed to the printer, width by length: A4, A3 and JIS B4.
constexpr double kA4W = 210, kA4L = 297, kA3W = 297, kA3L = 420, kB4W = 257, kB4L = 364;

// Reads one PDF job and checks, sheet by sheet, its page number, its size within 3 points, and the
// direction of its text.
void expectSheets(const std::filesystem::path& file, const std::vector<Sheet>& expected) {
    SCOPED_TRACE(file.string());
    const auto pdf = readPdf(file);
    // The sheet counts must match before the loop indexes both lists.
    ASSERT_EQ(pdf.size(), expected.size());
    for (std::size_t i = 0; i < pdf.size(); ++i) {
        SCOPED_TRACE("sheet " + std::to_string(i + 1));
        EXPECT_EQ(pdf[i].number(), expected[i].page) << pdf[i].text;
        // cups-pdf rounds page sizes to whole points; its JIS B4 is 1029 points long.
        EXPECT_NEAR(pdf[i].width, mmToPoints(expected[i].widthMm), 3.0);
        EXPECT_NEAR(pdf[i].height, mmToPoints(expected[i].lengthMm), 3.0);
        EXPECT_EQ(pdf[i].textRunsDown, expected[i].turned);
    }
}

// The print dialog on the job's pages, set up by `choose` and confirmed.
void confirmDialog(const std::function<void(TPrinterForm&)>& choose) {
    // The dialog works on the fixture's pages. Button1 confirms, and the test expects it to
    // accept.
    TPrinterForm dialog;
    choose(dialog);
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// CB1 turns copies on and Edit3 holds the count. RB4 selects collated copies and RB5 uncollated
// ones.
void chooseCopies(TPrinterForm& dialog, const char* copies, bool collated) {
    dialog.CB1->setChecked(true);
    dialog.Edit3->setText(copies);
    (collated ? dialog.RB4 : dialog.RB5)->setChecked(true);
}

// RB3 prints every page. The run begins exactly one document, sends three A4 sheets as one CUPS
// job, and leaves DrawMode at 1.
TEST_F(CupsPrintTest, AllPagesWithoutCopiesArriveOnceInPageOrderAsOneJob) {
    addPages({0, 0, 0});
    pages->DrawMode = 1;
    confirmDialog([](TPrinterForm& d) { d.RB3->setChecked(true); });
    EXPECT_EQ(pages->DrawMode, 1);
    EXPECT_EQ(documentsBegun, 1);
    const auto jobs = waitForJobs(token, 1);
    ASSERT_EQ(jobs.size(), 1u);
    expectSheets(jobs[0], {{1, kA4W, kA4L, false}, {2, kA4W, kA4L, false}, {3, kA4W, kA4L, false}});
}

// From 2 to 4 prints 2, 3, 4. "4 to 2" moves the first page down to 2, so only page 2 prints. "0
// to 9" is cut to 1 to 5. "00007" reads as 7, which is past the last page, so it moves to 5.
TEST_F(CupsPrintTest, RangeIsCutToTheJobAndAFirstPageBeyondTheLastMovesToIt) {
    addPages({0, 0, 0, 0, 0});
    pages->DrawMode = 1;
    const struct {
        const char* from;
        const char* to;
        Numbers sheets;
    } runs[] = {{"2", "4", {2, 3, 4}}, {"4", "2", {2}}, {"0", "9", {1, 2, 3, 4, 5}}, {"00007", "5", {5}}};
    for (const auto& r : runs)
        confirmDialog([&](TPrinterForm& d) {
            d.RB2->setChecked(true);
            d.Edit1->setText(r.from);
            d.Edit2->setText(r.to);
        });
    // Waits for as many jobs titled with the fixture's token as confirmations made, one job per
    // confirmation.
    const auto jobs = waitForJobs(token, std::size(runs));
    ASSERT_EQ(jobs.size(), std::size(runs));
    for (std::size_t i = 0; i < jobs.size(); ++i)
        EXPECT_EQ(pageNumbers(readPdf(jobs[i])), runs[i].sheets) << runs[i].from << " to " << runs[i].to;
}

// With currentPageIndex 2, "this page" (RB1) prints page 3 three times, and collation makes no
// difference. All pages with two copies collated gives 1,2,3,1,2,3; uncollated gives 1,1,2,2,3,3.
// Each of the four runs begins one document.
TEST_F(CupsPrintTest, CopiesOfThePageOnScreenOrOfAllPagesCollatedOrNot) {
    addPages({0, 0, 0});
    pages->DrawMode = 1;
    pages->currentPageIndex = 2;
    const struct {
        bool thisPage;
        bool collated;
        Numbers sheets;
    } runs[] = {{true, true, {3, 3, 3}},
                {true, false, {3, 3, 3}},
                {false, true, {1, 2, 3, 1, 2, 3}},
                {false, false, {1, 1, 2, 2, 3, 3}}};
    for (const auto& r : runs)
        confirmDialog([&](TPrinterForm& d) {
            (r.thisPage ? d.RB1 : d.RB3)->setChecked(true);
            chooseCopies(d, r.thisPage ? "3" : "2", r.collated);
        });
    const auto jobs = waitForJobs(token, std::size(runs));
    ASSERT_EQ(jobs.size(), std::size(runs));
    for (std::size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(pageNumbers(readPdf(jobs[i])), runs[i].sheets);
    EXPECT_EQ(documentsBegun, 4);
}

// The range 2 to 3 with two copies gives 2,3,2,3 when collated and 2,2,3,3 when not.
TEST_F(CupsPrintTest, RangeWithCopiesCollatedOrNot) {
    addPages({0, 0, 0, 0});
    pages->DrawMode = 1;
    for (bool collated : {true, false})
        confirmDialog([&](TPrinterForm& d) {
            d.RB2->setChecked(true);
            d.Edit1->setText("2");
            d.Edit2->setText("3");
            chooseCopies(d, "2", collated);
        });
    const auto jobs = waitForJobs(token, 2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(pageNumbers(readPdf(jobs[0])), (Numbers{2, 3, 2, 3}));
    EXPECT_EQ(pageNumbers(readPdf(jobs[1])), (Numbers{2, 2, 3, 3}));
}

// With DrawMode 0, RenderPages sends the pages straight to the queue. Paper codes 0 and 1 are both
// A4, and pages with code 1 arrive turned on the sheet, all in one job.
TEST_F(CupsPrintTest, PortraitAndLandscapeA4AlternateWithinOneJob) {
    addPages({0, 1, 0, 1});
    pages->DrawMode = 0;
    pages->RenderPages();
    const auto jobs = waitForJobs(token, 1);
    ASSERT_EQ(jobs.size(), 1u);
    expectSheets(jobs[0], {{1, kA4W, kA4L, false},
                           {2, kA4W, kA4L, true},
                           {3, kA4W, kA4L, false},
                           {4, kA4W, kA4L, true}});
}

// A last page of -1 runs to the end, so five sheets are begun within one document. Each change of
// paper (A4, then A3 for codes 4 and 5, then A4 again) starts a new CUPS job, giving three jobs in
// sheet order.
TEST_F(CupsPrintTest, ChangesOfPaperSendConsecutiveJobsInSheetOrder) {
    addPages({0, 0, 4, 5, 0});
    pages->DrawMode = 0;
    EXPECT_TRUE(pages->PrintPages(0, -1, 1, 1));
    EXPECT_EQ(documentsBegun, 1);
    EXPECT_EQ(sheetsBegun, 5);
    const auto jobs = waitForJobs(token, 3);
    ASSERT_EQ(jobs.size(), 3u);
    expectSheets(jobs[0], {{1, kA4W, kA4L, false}, {2, kA4W, kA4L, false}});
    expectSheets(jobs[1], {{3, kA3W, kA3L, false}, {4, kA3W, kA3L, true}});
    expectSheets(jobs[2], {{5, kA4W, kA4L, false}});
}

// Code 3 is B4 upright and code 2 is B4 turned. Codes 7 and 9 arrive as 115 by 155 mm and 38.2 by
// 90 mm sheets, both turned.
TEST_F(CupsPrintTest, JisB4AndTheTwoCustomPapers) {
    // The custom papers are wider than long: the printer is fed them
    // lengthwise, the form turned on the sheet as for any landscape page.
    addPages({3, 2, 7, 9});
    pages->DrawMode = 0;
    EXPECT_TRUE(pages->PrintPages(0, -1, 1, 1));
    const auto jobs = waitForJobs(token, 3);
    ASSERT_EQ(jobs.size(), 3u);
    expectSheets(jobs[0], {{1, kB4W, kB4L, false}, {2, kB4W, kB4L, true}});
    expectSheets(jobs[1], {{3, 115, 155, true}});
    expectSheets(jobs[2], {{4, 38.2, 90, true}});
}

// Codes 6 and 8 take the PDF queue's default paper, upright. When that paper is A4, they share a
// job with the turned A4 page of code 1. Otherwise they form a second job, and only that job is
// checked.
TEST_F(CupsPrintTest, CodesSixAndEightKeepThePrintersPaperInPortrait) {
    const QPageSize own = QPrinterInfo::printerInfo("PDF").defaultPageSize();
    const QSizeF mm = own.size(QPageSize::Millimeter);
    addPages({1, 6, 8});
    pages->DrawMode = 0;
    EXPECT_TRUE(pages->PrintPages(0, -1, 1, 1));
    if (own.isEquivalentTo(QPageSize(QPageSize::A4))) {
        const auto jobs = waitForJobs(token, 1);
        ASSERT_EQ(jobs.size(), 1u);
        expectSheets(jobs[0], {{1, kA4W, kA4L, true}, {2, mm.width(), mm.height(), false},
                               {3, mm.width(), mm.height(), false}});
    } else {
        const auto jobs = waitForJobs(token, 2);
        ASSERT_EQ(jobs.size(), 2u);
        expectSheets(jobs[1], {{2, mm.width(), mm.height(), false}, {3, mm.width(), mm.height(), false}});
    }
}

// A third page from a second template, "z", is printed in a run of its own. Both runs still carry
// the first template's name as the document name, so both jobs are found under token+"c0".
TEST_F(CupsPrintTest, EveryRunOfTheProgramIsTitledWithTheFirstRunsTemplate) {
    addPages({0, 0});
    const std::string second = writeTemplate("z", 0);
    addPage(second);
    pages->DrawMode = 0;
    EXPECT_TRUE(pages->PrintPages(0, 1, 1, 1));
    EXPECT_TRUE(pages->PrintPages(2, 2, 1, 1));
    EXPECT_EQ(documentName(), "c:\\kmv\\rpt\\" + token + "c0.rpt");
    const auto jobs = waitForJobs(token + "c0", 2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(pageNumbers(readPdf(jobs[0])), (Numbers{1, 2}));
    EXPECT_EQ(pageNumbers(readPdf(jobs[1])), (Numbers{3}));
}

// printJobPages prints to "PDF" with printerName empty and leaves that name empty afterwards.
// DrawMode returns to 1. The A4 page and the A3 page arrive as two jobs.
TEST_F(CupsPrintTest, HeadlessPrintRunSendsEveryPageAndRestoresTheDrawMode) {
    addPages({0, 4});
    pages->DrawMode = 1;
    pages->printerName.clear();
    EXPECT_TRUE(printJobPages(*pages, "PDF"));
    EXPECT_EQ(pages->DrawMode, 1);
    EXPECT_EQ(pages->printerName, "");
    const auto jobs = waitForJobs(token, 2);
    ASSERT_EQ(jobs.size(), 2u);
    expectSheets(jobs[0], {{1, kA4W, kA4L, false}});
    expectSheets(jobs[1], {{2, kA3W, kA3L, false}});
}

// Print runs that must send nothing need no queue: nothing may be begun.
class NothingPrintedTest : public PrintFixture {
protected:
    // Counting ports tally begun documents and sheets without any CUPS queue.
    NothingPrintedTest() { useCountingPorts(); }
};

// Copies of "0" and "00", tried with every page choice and both collations, make twelve
// confirmations, and none of them begins a document or changes DrawMode.
TEST_F(NothingPrintedTest, NoCopiesOrNoPagesBeginNoDocument) {
    addPages({0, 0, 0});
    pages->DrawMode = 1;
    for (const char* copies : {"0", "00"})
        for (QRadioButton* TPrinterForm::*choice : {&TPrinterForm::RB1, &TPrinterForm::RB2, &TPrinterForm::RB3})
            for (bool collated : {true, false})
                confirmDialog([&](TPrinterForm& d) {
                    (d.*choice)->setChecked(true);
                    d.Edit1->setText("1");
                    d.Edit2->setText("3");
                    chooseCopies(d, copies, collated);
                });
    EXPECT_EQ(documentsBegun, 0);
    EXPECT_EQ(pages->DrawMode, 1);

    // A job that started no page prints successfully: PrintPages returns true, begins no document
    // and shows no message.
    PreviewPages empty;  // a job that started no page
    empty.DrawMode = 0;
    empty.RenderPages();
    EXPECT_TRUE(empty.PrintPages(0, -1, 2, 2));
    EXPECT_EQ(documentsBegun, 0);
    EXPECT_TRUE(sink.messages.empty());
}

// An empty printer name and an unknown queue each fail with a message. The first message says that
// no printer is installed or chosen, and the other two name the queue. No sheet is begun.
TEST_F(NothingPrintedTest, NoPrinterOrAnUnknownOneIsSaidPlainly) {
    addPages({0});
    pages->DrawMode = 0;
    pages->printerName.clear();
    EXPECT_FALSE(pages->PrintPages(0, -1, 1, 1));
    pages->printerName = "NoSuchQueue";
    EXPECT_FALSE(pages->PrintPages(0, -1, 1, 1));
    EXPECT_FALSE(printJobPages(*pages, "NoSuchQueue"));
    EXPECT_EQ(sheetsBegun, 0);
    ASSERT_EQ(sink.messages.size(), 3u);
    EXPECT_NE(sink.messages[0].text.find("no printer is installed or chosen"), std::string::npos);
    EXPECT_NE(sink.messages[1].text.find("NoSuchQueue"), std::string::npos);
    EXPECT_NE(sink.messages[2].text.find("NoSuchQueue"), std::string::npos);
}

// FillPrinterList replaces any stale entries with the available printers in order and selects the
// default. It writes the default's name into printerName; when the default is not among the listed
// printers, nothing is selected and printerName is emptied.
TEST(PrinterListTest, ListsEveryPrinterWithTheDefaultChosen) {
    ensureApplication();
    QComboBox ComboBox1;
    ComboBox1.addItem("stale entry");
    std::string printerName = "stale";
    FillPrinterList(&ComboBox1, printerName);

    const QStringList names = QPrinterInfo::availablePrinterNames();
    QStringList listed;
    for (int i = 0; i < ComboBox1.count(); ++i) listed << ComboBox1.itemText(i);
    EXPECT_EQ(listed, names);
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    if (names.contains(defaultName)) {
        EXPECT_EQ(ComboBox1.currentText(), defaultName);
        EXPECT_EQ(printerName, printerNameBytes(defaultName));
    } else {
        EXPECT_EQ(ComboBox1.currentIndex(), -1);
        EXPECT_EQ(printerName, "");
    }
    if (ComboBox1.count() > 0) {
        // chosenPrinterName returns the selected entry as bytes in the same form as
        // printerNameBytes. The test checks this with the last entry.
        ComboBox1.setCurrentIndex(ComboBox1.count() - 1);
        EXPECT_EQ(chosenPrinterName(&ComboBox1), printerNameBytes(names.back()));
    }
}

}  // namespace
}  // namespace quillo::test
