// Printing the designer's preview page through the print dialog.

#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "designer_support.h"
#include "preview_form.h"
#include "printer_form.h"
#include "printer_ports.h"

namespace gravdraft::test {
namespace {

using quillo::test::big5;

// The fixture installs its own printer form as quillo::PrinterForm for the whole test.
class Printing : public DesignerFixture {
protected:
    Printing() : printerForm(nullptr, true) { quillo::PrinterForm = &printerForm; }
    // The global pointer and the port factory are reset here because printerForm is destroyed
    // after this body runs, and a test's factory captures a local path by reference.
    ~Printing() override {
        quillo::PrinterForm = nullptr;
        quillo::setPrinterPortFactory(nullptr);
    }
    quillo::TPrinterForm printerForm;
};

TEST_F(Printing, ThePreviewPagePrintsWithItsValues) {
    const auto pdf = drive.root() / "out.pdf";
    // Whatever port name is asked for, output goes to a PDF file in the test folder.
    quillo::setPrinterPortFactory([&pdf](const std::string&) {
        return quillo::makePdfPort(qs(pdf), 300, quillo::PaperTable::Designer);
    });
    const auto path = drive.root() / "form.txt";
    // The header's first field is the paper code checked at the end; the template has one line,
    // one label and one block filled from the test data.
    quillo::test::writeFile(path, big5("1\t10\t10\r\nLINE_INFO\t1\r\n0\t1\t0\t0\t100\t0\t\r\nLABEL_STRING\t1\r\n"
                                       "0\t0\t0\t40\t10\t0\t0\t0\t0\t6\t0\t0\t姓名欄\r\nBLOCK_INFO\t1\r\n"
                                       "0\t40\t0\t60\t10\t0\t0\t0\t0\t6\t0\t0\t姓名\r\n"));
    openFile(path);
    form->ME_data->setPlainText(QStringLiteral("姓名,王小明"));

    bool printed = false;
    // The preview handler queues the printer-dialog handler before pressing Button2, so both modal
    // windows are answered in turn; RB3 then Button1 starts the print.
    whenModal([&printed, this](QWidget* modal) {
        auto* preview = qobject_cast<quillo::TPreviewForm*>(modal);
        ASSERT_TRUE(preview);
        whenModal([&printed, this](QWidget* dialog) {
            ASSERT_EQ(dialog, &printerForm);
            printerForm.RB3->setChecked(true);  // 全部
            QTest::mouseClick(printerForm.Button1, Qt::LeftButton);
            printed = true;
        });
        QTest::mouseClick(preview->Button2, Qt::LeftButton);
        EXPECT_EQ(preview->DrawMode, 1);  // back to the screen after the run
        // Closing the preview lets Print1Click return.
        preview->Button1Click();
    });
    form->Print1Click();
    ASSERT_TRUE(printed);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    QProcess text;
    // pdftotext writes the page text to standard output. Blanks are removed so that the spacing
    // the extractor puts between characters cannot split the names.
    text.start(QStringLiteral("pdftotext"), {qs(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
    EXPECT_TRUE(words.contains(QStringLiteral("王小明"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("姓名欄"))) << words.toStdString();

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {qs(pdf)});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    // Exactly one page is printed.
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << details.toStdString();
    // Paper code 1: A4 landscape.
    EXPECT_TRUE(details.contains(QStringLiteral("842 x 595 pts"))) << details.toStdString();
}

}  // namespace
}  // namespace gravdraft::test
