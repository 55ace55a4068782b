// What the runner costs: reading a job, drawing a dense page on the screen,
// printing pages into a PDF; each beside the raw cost of drawing the same
// marks with QPainter alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "big5_codec.h"
#include "dos_path.h"
#include "fonts.h"
#include "job_file.h"
#include "painter_device.h"
#include "printer_job.h"
#include "quillo.h"
#include "render_pass.h"
#include "trace_device.h"

namespace fs = std::filesystem;
using namespace quillo;

namespace {

// The Han characters below in Big5, two bytes each, so every even offset starts a character.
const std::string kHan = utf8ToBig5("王小明台北市中正區重慶南路一段號民國年月日收據金額合計文具影印紙");

std::string big5Word(std::mt19937& random, int characters) {
    std::string out;
    for (int i = 0; i < characters; ++i) {
        // Picks a character index and doubles it so a pair is never split: for a 64-byte pool, a
        // draw of 45 gives 45 % 32 = 13 and at = 26.
        const std::size_t at = 2 * (random() % (kHan.size() / 2));
        out += kHan.substr(at, 2);
    }
    return out;
}

// A dense A4 form: 40 lines, 30 captions, 60 blocks in mixed styles.
std::string denseTemplate() {
    std::mt19937 random(7);
    std::ostringstream t;
    t << "0\t10\t10\nLINE_INFO\t40\n";
    // Twenty horizontal lines in the order style, width, x1, y1, x2, y2, each from x 0 to 180; i =
    // 19 sits at y 10 + 228 = 238.
    for (int i = 0; i < 20; ++i) t << "0\t1\t0\t" << 10 + i * 12 << "\t180\t" << 10 + i * 12 << "\t\n";
    // Twenty vertical lines from y 10 to 250, style and width cycling; i = 19 stands at x 171.
    for (int i = 0; i < 20; ++i) t << (i % 5) << "\t" << (i % 4) << "\t" << i * 9 << "\t10\t" << i * 9 << "\t250\t\n";
    t << "LABEL_STRING\t30\n";
    // Each caption record holds twelve fields in the designer's block column order, then its name;
    // three to a row at x 0, 60 and 120, so i = 29 sits at top 10 + 9 * 24 = 226.
    for (int i = 0; i < 30; ++i)
        t << (i % 4) << "\t" << (i % 3) * 60 << "\t" << 10 + (i / 3) * 24 << "\t20\t10\t0\t0\t" << (i % 8)
          << "\t" << (i % 4) << "\t4\t0.5\t0.5\t" << big5Word(random, 3) << "\n";
    t << "BLOCK_INFO\t60\n";
    // Sixty blocks named B0 to B59, the names denseJob and DensePage fill; i = 59 sits at x 140,
    // top 10 + 19 * 12 = 238.
    for (int i = 0; i < 60; ++i)
        t << (i % 4) << "\t" << 20 + (i % 3) * 60 << "\t" << 10 + (i / 3) * 12 << "\t38\t11\t0\t0\t"
          << (i % 8) << "\t" << (i % 4) << "\t4\t0.5\t0.5\tB" << i << "\n";
    return t.str();
}

// A temporary folder standing in for drive C while one benchmark runs; the root is set before the
// mapper is installed and the fixed folders are made.
struct Drive {
    QTemporaryDir dir;
    Drive() {
        setDriveRoot('C', dir.path().toStdString());
        installPathMapper();
        ensureFixedFolders();
    }
    fs::path root() const { return dir.path().toStdString(); }
};

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A job of pages pages with fields fields each, on the dense template.
std::string denseJob(int pages, int fields) {
    // Per page a /newpage, then per field an /add record, its data line and a closing /add; field
    // f fills block B(f % 60) with 2 + f % 7 characters, so f = 13 writes eight into B13.
    std::mt19937 random(11);
    std::string job = "/init dense.rpt 1\r\n";
    for (int p = 0; p < pages; ++p) {
        job += "/newpage null\r\n";
        for (int f = 0; f < fields; ++f)
            job += "/add B" + std::to_string(f % 60) + " 0 0\r\n" + big5Word(random, 2 + f % 7) + "\r\n/add\r\n";
    }
    return job;
}

// A job host that keeps the preview pages and draws nothing, so the timing covers reading the job
// alone.
class NoOutput : public JobHost {
public:
    PreviewPages& replacePreview() override {
        // The old set, and the page files it owns, goes before the new one is made.
        pages.reset();
        pages = std::make_unique<PreviewPages>();
        return *pages;
    }
    void renderPages() override {}
    std::unique_ptr<PreviewPages> pages;
};

// (a) Reading a job: field records per second.
void JobInterpretation(benchmark::State& state) {
    Drive drive;
    write(drive.root() / "kmv/rpt/dense.rpt", denseTemplate());
    const int pages = static_cast<int>(state.range(0));
    const fs::path job = drive.root() / "job.txt";
    write(job, denseJob(pages, 50));
    for (auto _ : state) {
        NoOutput host;
        RunJobFile(job.string(), "job.txt", host);
        host.pages.reset();  // deletes the page files
    }
    // With one iteration of 10000 pages this reports 1 * 10000 * 50 = 500000 field records.
    state.SetItemsProcessed(state.iterations() * pages * 50);
}
BENCHMARK(JobInterpretation)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Pages on a screen image.
class ScreenPages : public PreviewPages {
public:
    // The image is kept while the width stays the same; a new painter and device come with each
    // call, so finish must run between draws.
    Device* screenDevice(int width, int height) override {
        if (image.width() != width) image = QImage(width, height, QImage::Format_RGB32);
        painter = std::make_unique<QPainter>(&image);
        device = std::make_unique<PainterDevice>(*painter, 114, true);
        return device.get();
    }
    // The device holds the painter by reference, so it goes first; ending the painter finishes the
    // drawing into image.
    void finish() {
        device.reset();
        painter.reset();
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<PainterDevice> device;
};

// What a page draws, as the trace records it: the raw drawing baseline.
struct Marks {
    std::vector<std::array<int, 4>> lines;
    std::vector<std::pair<QPoint, QString>> texts;
    int cell = 17;
};

// One tab-separated record per line: line records give x1, y1, x2, y2; text records give position
// from fields 0 and 1, size from field 3 and text from field 6.
Marks marksOf(const std::string& trace) {
    Marks m;
    std::istringstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        std::getline(f, kind, '\t');
        std::vector<std::string> v;
        for (std::string s; std::getline(f, s, '\t');) v.push_back(s);
        if (kind == "line") m.lines.push_back({std::stoi(v[0]), std::stoi(v[1]), std::stoi(v[2]), std::stoi(v[3])});
        if (kind == "text") {
            m.texts.emplace_back(QPoint(std::stoi(v[0]), std::stoi(v[1])), QString::fromStdString(v[6]));
            // The last text's size serves all texts; a size of -17 gives 17, and 0 gives 1.
            m.cell = std::max(1, std::abs(std::stoi(v[3])));
        }
    }
    return m;
}

void drawRaw(QPainter& painter, const Marks& marks) {
    QFont font("AR PL UMing TW");
    font.setPixelSize(marks.cell);
    painter.setFont(font);
    painter.setPen(Qt::red);
    for (const auto& l : marks.lines) painter.drawLine(l[0], l[1], l[2], l[3]);
    painter.setPen(Qt::black);
    // drawText takes y as the baseline, so adding one cell puts the recorded point at the top of
    // the text.
    for (const auto& [at, text] : marks.texts) painter.drawText(at.x(), at.y() + marks.cell, text);
}

// Drive is declared first, so its folder is removed only after pages and its files are gone.
struct DensePage {
    Drive drive;
    ScreenPages pages;
    DensePage() {
        write(drive.root() / "kmv/rpt/dense.rpt", denseTemplate());
        pages.DrawMode = 1;
        Quillo engine("c:\\kmv\\rpt\\dense.rpt", 1);
        engine.NewPage();
        std::mt19937 random(3);
        for (int f = 0; f < 60; ++f) Quillo::WriteField("B" + std::to_string(f), big5Word(random, 2 + f % 7), 0, 0);
    }
};

// The page's marks as the trace records them.
class TraceScreen : public PreviewPages {
public:
    explicit TraceScreen(std::ostream& out) : device(out) {}
    Device* screenDevice(int, int) override { return &device; }
    TraceDevice device;
};

std::string traceOf(const DensePage& page) {
    std::ostringstream trace;
    TraceScreen traced(trace);
    traced.DrawMode = 1;
    // The traced pages borrow the files and last index of page.pages, so the trace records the
    // very page DensePage filled.
    traced.tempBase = page.pages.tempBase;
    traced.lastPageIndex = page.pages.lastPageIndex;
    DrawScreenPage(traced);
    traced.lastPageIndex = -1;  // the page files stay with their owner
    return trace.str();
}

// (b) One dense page on the screen image.
void ScreenRenderDensePage(benchmark::State& state) {
    DensePage page;
    for (auto _ : state) {
        // finish runs inside the loop, so each pass pays for ending the painter and the next draw
        // makes a new one.
        DrawScreenPage(page.pages);
        page.pages.finish();
    }
}
BENCHMARK(ScreenRenderDensePage)->Unit(benchmark::kMillisecond);

void ScreenRawDrawingDensePage(benchmark::State& state) {
    DensePage page;
    const Marks marks = marksOf(traceOf(page));
    QImage image(1633, 1633, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        drawRaw(painter, marks);
    }
    state.counters["characters"] = static_cast<double>(marks.texts.size());
}
BENCHMARK(ScreenRawDrawingDensePage)->Unit(benchmark::kMillisecond);

// (c) The print pass into a PDF at 600 dpi: pages per second.
void PrintPassPdf(benchmark::State& state) {
    Drive drive;
    write(drive.root() / "kmv/rpt/dense.rpt", denseTemplate());
    const int count = static_cast<int>(state.range(0));
    PreviewPages pages;
    pages.DrawMode = 1;
    {
        Quillo engine("c:\\kmv\\rpt\\dense.rpt", 1);
        std::mt19937 random(5);
        for (int p = 0; p < count; ++p) {
            engine.NewPage();
            for (int f = 0; f < 60; ++f) Quillo::WriteField("B" + std::to_string(f), big5Word(random, 2 + f % 7), 0, 0);
        }
    }
    const QString file = drive.dir.path() + "/out.pdf";
    for (auto _ : state) printJobPagesToPdf(pages, file, 600);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PrintPassPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintRawDrawingPdf(benchmark::State& state) {
    DensePage page;
    Marks marks = marksOf(traceOf(page));
    // The same marks at 600 dpi.
    const double k = 600.0 / 114.0;
    // k is about 5.26 and each value is truncated: x 180 becomes 947, a cell of 17 becomes 89.
    for (auto& l : marks.lines)
        for (int& v : l) v = static_cast<int>(v * k);
    for (auto& t : marks.texts) t.first = QPoint(static_cast<int>(t.first.x() * k), static_cast<int>(t.first.y() * k));
    marks.cell = static_cast<int>(marks.cell * k);
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    for (auto _ : state) {
        // The painter is declared after the writer, so it ends first and finishes the PDF before
        // the writer goes.
        QPdfWriter writer(dir.path() + "/raw.pdf");
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int p = 0; p < count; ++p) {
            // The writer starts with one page, so a new page comes before every page but the
            // first.
            if (p) writer.newPage();
            drawRaw(painter, marks);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PrintRawDrawingPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // bench --write-dense-job N FILE: a job embedding the dense template.
    if (argc == 4 && std::string(argv[1]) == "--write-dense-job") {
        const std::string dense = denseTemplate();
        // Sixty fields per page, so every block B0 to B59 is filled; a non-numeric N reads as 0
        // and gives a job with no pages.
        std::string job = "/dtd dense.rpt\r\n" + dense + "/dtd\r\n" + denseJob(std::atoi(argv[2]), 60);
        write(argv[3], job);
        return 0;
    }
    // The platform is chosen when QApplication is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerFontSubstitutions();
    // QApplication has taken its own options out of argv by now, leaving the rest to the benchmark
    // library.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
