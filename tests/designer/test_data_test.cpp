// Test data: the line split, the page records the designer writes, and the
// preview of the template on disk filled with the test data.

#include <QLabel>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "big5_codec.h"
#include "designer_support.h"
#include "host_paths.h"
#include "preview_form.h"
#include "recording_device.h"
#include "test_data.h"

namespace gravdraft::test {
namespace {

using quillo::test::big5;
using quillo::test::readFile;

// Values are Big5 bytes. A line splits at its last run of commas, blanks or tabs: the value
// follows it and the name is the token just before, so 地址,台北市 中正區 gives the name 台北市. A line with
// no separator is all value, and surrounding blanks and CR are trimmed.
TEST(TestDataLine, SplitsAtTheLastSeparator) {
    const struct {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"姓名,王小明", "姓名", "王小明"},
        {"姓名,", "姓名", ""},
        {"地址,台北市 中正區", "台北市", "中正區"},
        {"", "", ""},
        {"  \t ", "", ""},
        {"王小明", "", "王小明"},
        {" 姓名 , 王小明 \r", "姓名", "王小明"},
        {"a,b,c", "b", "c"},
        {",,x", "", "x"},
        {"金額\t100", "金額", "100"},
        // Second bytes of Big5 characters that look like ASCII are no separators.
        {"許功蓋,成功", "許功蓋", "成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const TestDataField field = splitTestDataLine(big5(c.line));
        EXPECT_EQ(field.name, big5(c.name));
        EXPECT_EQ(field.value, big5(c.value));
    }
}

// Each value becomes one line of the page file. Every CR LF, LF or CR turns into ~~ and one final
// break is dropped; a leading blank becomes byte 0x01; an empty value, or one that is only a
// break, becomes a fixed two-byte text.
TEST(TestDataLine, RecordTextNeverBreaksItsLine) {
    const struct {
        std::string value;
        std::string text;
    } cases[] = {
        {"", "\xA1\x40"},
        {" a b", "\x01" "a b"},
        {"ab\r\ncd\r\n", "ab~~cd"},
        {"ab\r\n\r\n", "ab~~"},
        {"a\nb", "a~~b"},
        {"a\rb", "a~~b"},
        {"\r\n", "\xA1\x40"},
        {"\t1", "\t1"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeDesignerValue(c.value), c.text);
    // Cut to 998 bytes without splitting a character.
    std::string long_;
    // 600 two-byte characters make 1200 bytes, and the cut keeps 499 whole characters, 998 bytes.
    // With one ASCII byte in front, 1 + 2 × 498 = 997, since 998 would end inside a character.
    for (int i = 0; i < 600; ++i) long_ += big5("王");
    EXPECT_EQ(escapeDesignerValue(long_).size(), 998u);
    EXPECT_EQ(escapeDesignerValue("x" + long_).size(), 997u);
}

// The real preview window, drawing also on a recording device.
class SpyPreview : public quillo::TPreviewForm {
public:
    explicit SpyPreview(QWidget* owner) : TPreviewForm(owner, Host::Designer) {}
    quillo::Device* screenDevice(int width, int height) override {
        // The base method still runs, but the recorder is returned, so what the window draws is
        // recorded.
        TPreviewForm::screenDevice(width, height);
        return &device;
    }
    quillo::test::RecordingDevice device;
};

// What a preview window showed, gathered while it was open.
struct PreviewSeen {
    bool shown = false;
    std::string pageFile;                 // the page data file while shown
    std::string drawn;                    // Big5 characters drawn
    std::vector<std::string> templates;   // templates named by the sheets drawn
    std::vector<std::string> pageFiles;   // files in the page folder while shown
    // A QPointer becomes null once the window is destroyed, which tells a closed window from a
    // deleted one.
    QPointer<QWidget> window;
};

class Preview : public DesignerFixture {
protected:
    Preview() {
        // Every preview the designer makes is a SpyPreview, and spy points at the newest one.
        form->setPreviewMaker([this](QWidget* owner) {
            auto preview = std::make_unique<SpyPreview>(owner);
            spy = preview.get();
            return preview;
        });
    }
    // Runs Preview; when its window is up, notes what it shows and closes it.
    PreviewSeen preview(const std::function<void()>& command) {
        PreviewSeen seen;
        // The handler is queued before the command that opens the modal preview.
        whenModal([this, &seen](QWidget* modal) {
            seen.shown = modal == spy;
            seen.window = modal;
            seen.drawn = spy->device.drawnText();
            for (const auto& sheet : spy->device.sheets) seen.templates.push_back(sheet.templatePath);
            // Page 0's data file is read through its host path while the window still exists.
            seen.pageFile = readFile(quillo::toHostPath(spy->pageFileName(0)));
            // Page files are .rpt files under KMV/Tmp, in any of four letter-case spellings of the
            // two folder names.
            for (const auto& f : drive.files())
                if (f.rfind("KMV/Tmp/", 0) == 0 || f.rfind("kmv/Tmp/", 0) == 0 || f.rfind("KMV/tmp/", 0) == 0 ||
                    f.rfind("kmv/tmp/", 0) == 0)
                    if (f.size() > 4 && f.substr(f.size() - 4) == ".rpt") seen.pageFiles.push_back(f);
            // Button1 closes the window so the command returns.
            QTest::mouseClick(spy->Button1, Qt::LeftButton);
        });
        command();
        return seen;
    }
    // Writes the bytes and opens them, so the designer's file name points at the file.
    std::filesystem::path saveTemplate(const std::filesystem::path& path, const std::string& bytes) {
        quillo::test::writeFile(path, bytes);
        openFile(path);
        return path;
    }
    SpyPreview* spy = nullptr;
};

// Three blocks, 姓名, 台北市 and 電話, 10 apart down the page, with one line and no labels.
const std::string kForm = big5(
    "0\t10\t10\r\nLINE_INFO\t1\r\n0\t1\t0\t0\t100\t0\t\r\nLABEL_STRING\t0\r\nBLOCK_INFO\t3\r\n"
    "0\t0\t0\t60\t10\t0\t0\t0\t0\t5\t0\t0\t姓名\r\n"
    "0\t0\t10\t60\t10\t0\t0\t0\t0\t5\t0\t0\t台北市\r\n"
    "0\t0\t20\t60\t10\t0\t0\t0\t0\t5\t0\t0\t電話\r\n");

TEST_F(Preview, RightAfterStartUpWarnsOfTheMissingTemplate) {
    // Preview needs a template file on disk. With no name the warning shows an empty path, and no
    // preview window is made.
    form->Print1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"找不到報表檔:\n\n\n\n所以無法列印"});
    EXPECT_EQ(boxes.shown[0].kind, quillo::BoxKind::Warning);
    EXPECT_EQ(form->previewWindow(), nullptr);

    // Save & Preview with the save dialog cancelled: the same warning.
    boxes.shown.clear();
    // Save & Preview saves first, and a cancelled save leaves no file, so the same warning
    // follows.
    form->SavePreview1Click();
    EXPECT_EQ(files->dialogsShown, QStringList{"SaveDialog1"});
    EXPECT_EQ(boxes.texts(), QStringList{"找不到報表檔:\n\n\n\n所以無法列印"});

    // A template deleted after it was opened.
    const auto path = saveTemplate(drive.root() / "gone.txt", kForm);
    // Removing the file after opening keeps the name, so the warning now shows the path.
    std::filesystem::remove(path);
    boxes.shown.clear();
    form->Print1Click();
    EXPECT_EQ(boxes.texts(), QStringList{"找不到報表檔:\n\n" + qs(path) + "\n\n所以無法列印"});
}

TEST_F(Preview, FillsTheBlocksFromTheTestDataLines) {
    // A path with blanks, far longer than a page header line's 51 bytes.
    const auto folder = drive.root() / "My Forms" / "receipts for the shop on the corner";
    const auto path = saveTemplate(folder / "收據 form.txt", kForm);
    // In Big5 the path is longer than 51 bytes, so the page file must carry it whole.
    ASSERT_GT(quillo::utf8ToBig5(path.string()).size(), 51u);
    form->ME_data->setPlainText(QStringLiteral("姓名,王小明\n\n地址,台北市 中正區\n電話,\n王小明\n傳真,123"));

    const PreviewSeen seen = preview([this] { form->Print1Click(); });
    ASSERT_TRUE(seen.shown);
    // The page file starts with the template path, then one line per named field: name, two
    // 0.000000 fields and the value. The nameless line is left out, the field without a block is
    // kept, and the empty 電話 value is written as the full-width blank that is also drawn.
    EXPECT_EQ(seen.pageFile, quillo::utf8ToBig5(path.string()) + "\n" + big5(
        "姓名\t0.000000\t0.000000\t王小明\n"
        "台北市\t0.000000\t0.000000\t中正區\n"
        "電話\t0.000000\t0.000000\t　\n"
        "傳真\t0.000000\t0.000000\t123\n"));
    EXPECT_EQ(seen.templates, std::vector<std::string>{quillo::utf8ToBig5(path.string())});
    // Only values with a block are drawn, so 123 is absent.
    EXPECT_EQ(seen.drawn, big5("王小明中正區　"));
    // The line with a value and no name, and the name no block has.
    EXPECT_EQ(boxes.texts(), (QStringList{"欄位()不存在,請檢查報表檔或原始程式.",
                                          "欄位(傳真)不存在,請檢查報表檔或原始程式."}));
    // The window's text limit matches the 998-byte cut of escapeDesignerValue.
    EXPECT_EQ(spy->pageTextLimit, 998u);
    EXPECT_EQ(spy->DrawMode, 1);
    // The window stays until the next preview.
    EXPECT_EQ(form->previewWindow(), spy);
}

TEST_F(Preview, AfterAListEditAsksAndShowsTheFileAsSaved) {
    const auto path = saveTemplate(drive.root() / "form.txt", kForm);
    form->ME_data->setPlainText(QStringLiteral("姓名,王"));
    clickTab(1);
    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(0));
    form->btn_BdeleteClick();

    // A pending list edit makes Preview ask whether to print the file on disk; with no answer
    // queued it shows nothing.
    form->Print1Click();  // No
    EXPECT_EQ(boxes.texts(), QStringList{"尚未存檔, 是否列印硬碟上的舊報表檔 ?"});
    EXPECT_TRUE(boxes.shown[0].question);
    EXPECT_EQ(form->previewWindow(), nullptr);

    // Yes previews the disk file without saving it.
    boxes.answers.push_back(quillo::Answer::Yes);
    const PreviewSeen seen = preview([this] { form->Print1Click(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.drawn, big5("王"));  // the block deleted in the list is still in the file
    EXPECT_EQ(readFile(path), kForm);
}

TEST_F(Preview, TheNextPreviewDiscardsTheLastOnesWindowAndPages) {
    saveTemplate(drive.root() / "form.txt", kForm);
    form->ME_data->setPlainText(QStringLiteral("姓名,一"));
    const PreviewSeen first = preview([this] { form->Print1Click(); });
    ASSERT_EQ(first.pageFiles.size(), 1u);
    EXPECT_TRUE(first.window);  // closed, not destroyed
    // The first page file stays on disk while its window exists.
    EXPECT_TRUE(std::filesystem::exists(drive.root() / first.pageFiles[0]));

    form->ME_data->setPlainText(QStringLiteral("姓名,二"));
    const PreviewSeen second = preview([this] { form->SavePreview1Click(); });
    // The second preview destroyed the first window, and only one page file remains.
    EXPECT_FALSE(first.window);
    EXPECT_EQ(second.pageFiles.size(), 1u);
    EXPECT_EQ(second.drawn, big5("二"));

    form.reset();  // the last window goes with the designer
    // Destroying the designer removes the last page files too.
    for (const auto& f : drive.files()) EXPECT_NE(f.substr(f.size() - 4), ".rpt") << f;
}

TEST_F(Preview, ClearedTestDataPreviewsTheBareTemplate) {
    saveTemplate(drive.root() / "form.txt", kForm);
    form->ME_data->setPlainText(QStringLiteral("姓名,王小明"));
    // Clearing the test data leaves a page file with only the template path, so no text is drawn,
    // while the template's line still is.
    QTest::mouseClick(form->btn_clear, Qt::LeftButton);
    const PreviewSeen seen = preview([this] { form->Print1Click(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.drawn.empty());
    EXPECT_EQ(seen.pageFile, quillo::utf8ToBig5((drive.root() / "form.txt").string()) + "\n");
    EXPECT_FALSE(spy->device.lines.empty());
}

TEST_F(Preview, ATemplateWhoseHeaderIsRefusedIsReported) {
    // The header's values are separated by blanks, not tabs, and the preview reports one error box
    // instead.
    saveTemplate(drive.root() / "bad.txt", "0 10 20\r\nLINE_INFO\t0\r\n");
    form->Print1Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, quillo::BoxKind::Error);
}

TEST_F(Preview, TheRealWindowDrawsThePage) {
    // An empty maker goes back to the real preview window.
    form->setPreviewMaker({});
    saveTemplate(drive.root() / "form.txt", kForm);
    form->ME_data->setPlainText(QStringLiteral("姓名,王小明"));
    int dark = 0;
    QSize size;
    whenModal([this, &dark, &size](QWidget* modal) {
        auto* window = qobject_cast<quillo::TPreviewForm*>(modal);
        ASSERT_TRUE(window);
        const QImage image = window->pageImage();
        // Dark pixels (gray below 100) are counted in the strip x 40 to 299, y 50 to 99, and more
        // than 50 must be found.
        size = window->size();
        // 姓名 sits 10 mm from the table's corner: look at that strip.
        for (int y = 50; y < 100; ++y)
            for (int x = 40; x < 300; ++x)
                if (qGray(image.pixel(x, y)) < 100) ++dark;
        window->Button1Click();
    });
    form->Print1Click();
    EXPECT_GT(dark, 50);
    // The real preview opens at 800 by 570.
    EXPECT_EQ(size, QSize(800, 570));
}

TEST_F(Preview, TestDataIsSavedAndReadBack) {
    const auto path = drive.root() / "data" / "test.txt";
    std::filesystem::create_directories(path.parent_path());
    form->ME_data->setPlainText(QStringLiteral("姓名,王小明\n\n地址,台北市 中正區"));
    files->answers.push_back(qs(path));
    QTest::mouseClick(form->btn_savedata, Qt::LeftButton);
    // Test data is saved as Big5 with CR LF and no final break, and neither the template name nor
    // the header panel changes.
    EXPECT_EQ(readFile(path), big5("姓名,王小明\r\n\r\n地址,台北市 中正區"));
    EXPECT_TRUE(form->file_name.isEmpty());
    EXPECT_TRUE(form->ST_headPanel0->text().isEmpty());

    form->btn_clearClick();
    EXPECT_TRUE(form->ME_data->toPlainText().isEmpty());
    // The open dialog remembers nothing yet; the save dialog its last name.
    files->answers.push_back(qs(path));
    QTest::mouseClick(form->btn_readdata, Qt::LeftButton);
    // Reading the data back fills the editor with LF breaks.
    EXPECT_EQ(form->ME_data->toPlainText(), QStringLiteral("姓名,王小明\n\n地址,台北市 中正區"));
    // Each command uses its own dialog, recorded in order.
    EXPECT_EQ(files->dialogsShown, (QStringList{"SaveDialog1", "OpenDialog1"}));

    // Reading replaces everything; a file that cannot be read changes nothing.
    quillo::test::writeFile(drive.root() / "other.txt", big5("電話,1\r\n"));
    files->answers.push_back(qs(drive.root() / "other.txt"));
    form->btn_readdataClick();
    EXPECT_EQ(form->ME_data->toPlainText(), QStringLiteral("電話,1\n"));
    files->answers.push_back(qs(drive.root() / "none.txt"));
    // A missing file shows one box and leaves the editor as it was.
    form->btn_readdataClick();
    EXPECT_EQ(form->ME_data->toPlainText(), QStringLiteral("電話,1\n"));
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Cancelled: nothing.
    form->btn_savedataClick();
    EXPECT_EQ(files->presetNames.last(), qs(path));
}

}  // namespace
}  // namespace gravdraft::test
