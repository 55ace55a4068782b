#pragma once
// Fixtures for printing tests: a job of pages on a temporary drive, printer
// ports that count what they are asked to do, and the PDFs that a CUPS
// queue of cups-pdf writes (named after the job title in $HOME/PDF).

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "paper_setup.h"
#include "preview_pages.h"
#include "test_support.h"

namespace quillo::test {

// The QApplication of the test program, made on first use, with the
// Windows face names registered.
void ensureApplication();

// One page of a PDF as poppler reads it.
struct PdfPage {
    double width = 0, height = 0;  // points
    int rotation = 0;
    std::string text;              // UTF-8, white space removed
    bool textRunsDown = false;     // the words stack vertically (a turned sheet)
    // The digits of the text, as a number (-1 when there are none).
    int number() const;
};
std::vector<PdfPage> readPdf(const std::filesystem::path& file);
double mmToPoints(double mm);

// The page numbers printed on the sheets of a PDF, in order.
std::vector<int> pageNumbers(const std::vector<PdfPage>& pages);

// Whether CUPS has a cups-pdf queue named "PDF"; why not in reason.
bool cupsPdfQueueReady(std::string& reason);
// The PDFs of the jobs whose title contains token, in job order, once
// exactly `expected` of them are complete; fails the test on timeout.
std::vector<std::filesystem::path> waitForJobs(const std::string& token, std::size_t expected);

class PrintFixture : public ::testing::Test {
protected:
    PrintFixture();
    ~PrintFixture() override;

    // Writes the template "<token><name>.rpt" of that paper code, with one
    // block "F" near its origin; returns its DOS path.
    std::string writeTemplate(const std::string& name, int paperCode);
    // Starts a page drawn with the template and writes "第N頁" into its block,
    // N being the page's number.
    void addPage(const std::string& templatePath);
    // Pages with the templates of these paper codes, one template per code.
    void addPages(const std::vector<int>& paperCodes);

    // Printer ports on the CUPS queue that count documents and sheets.
    void useCountingPorts(PaperTable table = PaperTable::Runner);
    int documentsBegun = 0;
    int sheetsBegun = 0;

    TempDrive drive;
    RecordingSink sink;
    std::unique_ptr<PreviewPages> pages;
    std::string token;  // unique to this test: names its templates and print jobs
};

// Tests that print on the CUPS queue "PDF"; skipped when there is none.
class CupsPrintTest : public PrintFixture {
protected:
    void SetUp() override;
};

}  // namespace quillo::test
