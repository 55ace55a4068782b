// The PDF port: every sheet a page of its own paper size and orientation.

#include <QProcess>

#include "host_paths.h"
#include "print_test_support.h"
#include "printer_job.h"
#include "printer_ports.h"

namespace quillo::test {
namespace {

// Writes each run to out.pdf in the drive root, replacing the file of the run before.
class PdfPortTest : public PrintFixture {
protected:
    std::filesystem::path pdf() const { return drive.root() / "out.pdf"; }
    QString pdfText() const { return QString::fromStdString(pdf().string()); }
};

// Codes 0, 1, 4, 7, 5, 3, 9, 6 in that order, each page labelled with its number.
TEST_F(PdfPortTest, EveryPageKeepsItsOwnPaperAndOrientation) {
    addPages({0, 1, 4, 7, 5, 3, 9, 6});
    pages->DrawMode = 1;
    // Page sizes in points are the same at both resolutions.
    for (int dpi : {600, 300}) {
        SCOPED_TRACE(dpi);
        ASSERT_TRUE(printJobPagesToPdf(*pages, pdfText(), dpi));
        EXPECT_EQ(pages->DrawMode, 1);
        const auto sheets = readPdf(pdf());
        const struct {
            double widthMm, heightMm;
        } expected[] = {{210, 297}, {297, 210}, {297, 420}, {155, 115},
                        {420, 297}, {257, 364}, {90, 38.2}, {210, 297}};
        ASSERT_EQ(sheets.size(), std::size(expected));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            EXPECT_NEAR(sheets[i].width, mmToPoints(expected[i].widthMm), 1.0);
            EXPECT_NEAR(sheets[i].height, mmToPoints(expected[i].heightMm), 1.0);
            EXPECT_EQ(sheets[i].rotation, 0);
            // The labels prove that the pages kept their order.
            EXPECT_EQ(sheets[i].text, "第" + std::to_string(i + 1) + "頁");
        }
    }
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(PdfPortTest, DesignerKnowsOnlyTheStandardPapers) {
    // Codes 6 to 9 leave the paper as it is: the PDF writer's A4 portrait.
    addPages({5, 7, 9});
    // Code 5 is A3 landscape, 420 mm wide; codes 7 and 9 fall back to the writer's paper.
    ASSERT_TRUE(printJobPagesToPdf(*pages, pdfText(), 600, PaperTable::Designer));
    const auto sheets = readPdf(pdf());
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_NEAR(sheets[0].width, mmToPoints(420), 1.0);
    for (int i : {1, 2}) {
        EXPECT_NEAR(sheets[i].width, mmToPoints(210), 1.0);
        EXPECT_NEAR(sheets[i].height, mmToPoints(297), 1.0);
    }
}

TEST_F(PdfPortTest, TitledWithTheFirstTemplatePrinted) {
    addPages({0});
    ASSERT_TRUE(printJobPagesToPdf(*pages, pdfText()));
    // The token keeps the title unique to this test; pdfinfo must show it as well.
    const std::string title = "c:\\kmv\\rpt\\" + token + "c0.rpt";
    EXPECT_EQ(documentName(), title);
    QProcess info;
    info.start("pdfinfo", {pdfText()});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QString::fromStdString(title)));
}

TEST_F(PdfPortTest, AFileThatCannotBeWrittenFailsWithAMessage) {
    addPages({0});
    const QString file = QString::fromStdString((drive.root() / "no such folder" / "out.pdf").string());
    // Writing into a folder that does not exist fails, with one message that names the path.
    EXPECT_FALSE(printJobPagesToPdf(*pages, file));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_NE(sink.messages[0].text.find("no such folder"), std::string::npos);
}

TEST_F(PdfPortTest, AJobWithoutPagesWritesNoFileAndLeavesAnOldOneAlone) {
    // An empty job succeeds without creating a file and leaves an existing file untouched.
    EXPECT_TRUE(printJobPagesToPdf(*pages, pdfText()));
    EXPECT_FALSE(std::filesystem::exists(pdf()));
    writeFile(pdf(), "kept");
    EXPECT_TRUE(printJobPagesToPdf(*pages, pdfText()));
    EXPECT_EQ(readFile(pdf()), "kept");
}

TEST_F(PdfPortTest, AMissingPageFileFailsTheRunButTheOtherPagesArePrinted) {
    addPages({0, 0, 0});
    // The second page's file is removed, so the run reports failure while pages 1 and 3 still
    // reach the PDF.
    ASSERT_TRUE(std::filesystem::remove(toHostPath(pages->pageFileName(1))));
    EXPECT_FALSE(printJobPagesToPdf(*pages, pdfText()));
    EXPECT_EQ(pageNumbers(readPdf(pdf())), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace quillo::test
