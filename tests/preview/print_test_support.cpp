/*
 * Helpers for the print tests, in four parts. The first runs the command-line PDF tools and CUPS
 * commands and parses their text output into PdfPage records. PrintFixture gives each test a
 * random token, writes one-block templates named with it, and adds labelled pages through the
 * Quillo engine. useCountingPorts swaps the printer port factory for one that counts documents and
 * sheets, and the fixture's destructor empties that factory again. CupsPrintTest skips unless a
 * cups-pdf queue named PDF exists, and waitForJobs polls that queue's output folder for files that
 * carry the token.
 */
#include "print_test_support.h"

#include "test_application.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <random>

#include "fonts.h"
#include "printer_ports.h"
#include "quillo.h"

namespace fs = std::filesystem;

namespace quillo::test {

namespace {

// Waits up to 30 s and kills the process after that. The exit code is -1 when the process crashed
// or was killed, and stdout is returned even then.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    if (exitCode) *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pathText(const fs::path& path) { return QString::fromStdString(path.string()); }

// Forwards to a real port, counting the sheets it is asked for.
class CountingPort : public PrinterPort {
public:
    // The counter is owned by the fixture and must outlive the port.
    CountingPort(std::unique_ptr<PrinterPort> port, int& sheets) : port_(std::move(port)), sheets_(sheets) {}
    // Counted before forwarding, so a sheet is counted even when the wrapped port returns no
    // device.
    Device* beginDocument(const std::string& documentName, int paperCode) override {
        ++sheets_;
        return port_->beginDocument(documentName, paperCode);
    }
    Device* nextPage(int paperCode) override {
        ++sheets_;
        return port_->nextPage(paperCode);
    }
    // Ending the document and the queries are forwarded without counting.
    void endDocument() override { port_->endDocument(); }
    int resolution() const override { return port_->resolution(); }
    bool ok() const override { return port_->ok(); }

private:
    std::unique_ptr<PrinterPort> port_;
    int& sheets_;
};

}  // namespace

void ensureApplication() { testApplication(); }

// Joins every ASCII digit in the text: "第12頁" gives 12, and text without digits gives -1. UTF-8
// bytes of other characters never fall in '0' to '9'.
int PdfPage::number() const {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}

// 72 points per 25.4 mm inch: 210 mm gives about 595.3 pt.
double mmToPoints(double mm) { return mm * 72.0 / 25.4; }

// The first pdfinfo call only counts pages; a failing call or an empty document gives an empty
// result.
std::vector<PdfPage> readPdf(const fs::path& file) {
    int status = 0;
    const QString info = run("pdfinfo", {pathText(file)}, &status);
    if (status != 0) return {};
    const auto count = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    const int pageCount = count.hasMatch() ? count.captured(1).toInt() : 0;
    std::vector<PdfPage> pages(pageCount);
    if (pageCount == 0) return pages;

    // With a page range, pdfinfo prints a size line and a rotation line per page. Their page
    // numbers index the vector through at(), which throws on a number outside it.
    const QString sizes = run("pdfinfo", {"-f", "1", "-l", QString::number(pageCount), pathText(file)});
    static const QRegularExpression sizeLine(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)");
    static const QRegularExpression rotLine(R"(Page\s+(\d+) rot:\s+(\d+))");
    for (auto it = sizeLine.globalMatch(sizes); it.hasNext();) {
        const auto m = it.next();
        PdfPage& page = pages.at(m.captured(1).toInt() - 1);
        page.width = m.captured(2).toDouble();
        page.height = m.captured(3).toDouble();
    }
    for (auto it = rotLine.globalMatch(sizes); it.hasNext();) {
        const auto m = it.next();
        pages.at(m.captured(1).toInt() - 1).rotation = m.captured(2).toInt();
    }

    static const QRegularExpression word(
        R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re");
    for (int i = 0; i < pageCount; ++i) {
        const QString n = QString::number(i + 1);
        QString text = run("pdftotext", {"-f", n, "-l", n, "-enc", "UTF-8", pathText(file), "-"});
        // Whitespace is stripped so that labels compare without the line breaks pdftotext adds.
        text.remove(QRegularExpression(R"(\s)"));
        pages[i].text = text.toStdString();

        const QString boxes = run("pdftotext", {"-bbox", "-f", n, "-l", n, pathText(file), "-"});
        // The union of all word boxes starts inverted so the first word sets it. A page without
        // words keeps right below left and so is never text that runs down.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            left = std::min(left, m.captured(1).toDouble());
            top = std::min(top, m.captured(2).toDouble());
            right = std::max(right, m.captured(3).toDouble());
            bottom = std::max(bottom, m.captured(4).toDouble());
        }
        // True when the text's box is taller than wide, for example words spanning 10 pt across
        // and 80 pt down.
        pages[i].textRunsDown = right > left && bottom - top > right - left;
    }
    return pages;
}

std::vector<int> pageNumbers(const std::vector<PdfPage>& pages) {
    std::vector<int> numbers;
    for (const PdfPage& page : pages) numbers.push_back(page.number());
    return numbers;
}

// The application must exist before QPrinterInfo is queried. The reason string is filled for the
// caller's skip message.
bool cupsPdfQueueReady(std::string& reason) {
    ensureApplication();
    if (QPrinterInfo::printerInfo("PDF").isNull()) {
        reason = "no CUPS printer named PDF (start one with scripts/cups.sh)";
        return false;
    }
    int status = 0;
    // lpstat -v shows the queue's device URI; only a cups-pdf device writes files that waitForJobs
    // can find.
    const QString device = run("lpstat", {"-v", "PDF"}, &status);
    if (status != 0 || !device.contains("cups-pdf:")) {
        reason = "the CUPS printer PDF is not a cups-pdf queue (scripts/cups.sh makes one)";
        return false;
    }
    return true;
}

std::vector<fs::path> waitForJobs(const std::string& token, std::size_t expected) {
    // Only files whose name contains the token and ends in .pdf count, so jobs of other tests are
    // ignored.
    const fs::path folder = fs::path(QDir::homePath().toStdString()) / "PDF";
    static const QRegularExpression jobNumber(R"(-job_(\d+)\.pdf$)");
    auto jobOf = [](const fs::path& p) {
        const auto m = jobNumber.match(QString::fromStdString(p.filename().string()));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    std::vector<fs::path> found;
    QElapsedTimer clock;
    clock.start();
    // cups-pdf writes a job's file before CUPS calls the job complete; a job
    // still listed by lpq may not be whole yet.
    while (clock.elapsed() < 90000) {
        found.clear();
        std::error_code error;
        // The error_code overload yields no entries for a missing folder instead of throwing, and
        // polling goes on.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.find(token) != std::string::npos && entry.path().extension() == ".pdf")
                found.push_back(entry.path());
        }
        // Polling stops when lpq no longer lists the token and enough files exist, or after 90 s.
        const bool pending = run("lpq", {"-P", "PDF"}).contains(QString::fromStdString(token));
        if (!pending && found.size() >= expected) break;
        QThread::msleep(200);
    }
    // Sorted by the number in the "-job_N.pdf" suffix; a name without one sorts as 0, first.
    std::sort(found.begin(), found.end(),
              [&](const fs::path& a, const fs::path& b) { return jobOf(a) < jobOf(b); });
    // Too many files fail just like too few.
    EXPECT_EQ(found.size(), expected) << "print jobs titled with " << token;
    return found;
}

PrintFixture::PrintFixture() {
    ensureApplication();
    // Each test is a program run of its own: the document name starts empty.
    documentName().clear();
    // The token is "q" and eight random lowercase letters. It goes into template names, and from
    // there into document names and job titles.
    std::random_device random;
    std::uniform_int_distribution<int> letter(0, 25);
    token = "q";
    for (int i = 0; i < 8; ++i) token += static_cast<char>('a' + letter(random));
    pages = std::make_unique<PreviewPages>();
    // Tests that print elsewhere overwrite this.
    pages->printerName = "PDF";
}

PrintFixture::~PrintFixture() {
    // The factory's lambda captures this fixture, so it is emptied before the fixture goes.
    setPrinterPortFactory({});
    pages.reset();
}

std::string PrintFixture::writeTemplate(const std::string& name, int paperCode) {
    // One block F, 60 x 12 mm, 5 mm from the printer's origin: it fits every
    // paper, the 90 x 38.2 mm label too.
    const std::string text = std::to_string(paperCode) +
                             "\t5\t5\r\n"
                             "LINE_INFO\t0\r\n"
                             "LABEL_STRING\t0\r\n"
                             "BLOCK_INFO\t1\r\n"
                             "0\t0\t0\t60\t12\t0\t0\t0\t0\t8\t0\t0\tF\r\n";
    const std::string file = token + name + ".rpt";
    writeFile(drive.rpt() / file, text);
    return "c:\\kmv\\rpt\\" + file;
}

void PrintFixture::addPage(const std::string& templatePath) {
    // DrawMode is forced to 1 while the engine builds the page, and the caller's value is restored
    // afterwards.
    const int drawMode = pages->DrawMode;
    pages->DrawMode = 1;
    Quillo engine(templatePath, 1);
    engine.NewPage();
    // The label number is lastPageIndex + 1, read after NewPage; it is converted with big5 before
    // writing.
    Quillo::WriteField("F", big5("第" + std::to_string(pages->lastPageIndex + 1) + "頁"), 0, 0);
    pages->DrawMode = drawMode;
}

void PrintFixture::addPages(const std::vector<int>& paperCodes) {
    // Equal codes rewrite the same template file with identical text.
    for (int code : paperCodes) addPage(writeTemplate("c" + std::to_string(code), code));
}

void PrintFixture::useCountingPorts(PaperTable table) {
    setPrinterPortFactory([this, table](const std::string& name) -> std::unique_ptr<PrinterPort> {
        // Counted on every request, even when no port is made.
        ++documentsBegun;
        auto port = makeQtPrinterPort(printerNameText(name), table);
        if (!port) return nullptr;
        // A failed port is passed on as null without wrapping. Otherwise every sheet is counted in
        // sheetsBegun.
        return std::make_unique<CountingPort>(std::move(port), sheetsBegun);
    });
}

void CupsPrintTest::SetUp() {
    std::string reason;
    // Without a ready cups-pdf queue the test is skipped with the reason. Otherwise ports are
    // counted with the default paper table.
    if (!cupsPdfQueueReady(reason)) GTEST_SKIP() << reason;
    useCountingPorts();
}

}  // namespace quillo::test
