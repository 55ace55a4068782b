// The designer window's test data and its preview of the template on disk.

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "big5_codec.h"
#include "gv2_form.h"
#include "message_boxes.h"
#include "preview_form.h"
#include "preview_pages.h"
#include "quillo.h"
#include "test_data.h"

namespace gravdraft {

QString Tgv2_Form::testDataText() const {
    QString text = ME_data->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

void Tgv2_Form::PM_testClick() {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) return;
    // The new line goes after the last one, whatever the cursor.
    TextLines lines = splitLines(testDataText());
    lines.lines << selected.first()->text(0) + u',';
    ME_data->setPlainText(joinLines(lines));
}

void Tgv2_Form::btn_clearClick() { ME_data->clear(); }

void Tgv2_Form::btn_savedataClick() {
    const auto chosen = chooseFile(SaveDialog1);
    if (!chosen) return;
    warnOutsideBig5(testDataText());
    const std::string bytes = encodeFileBytes(testDataText(), LineBreak::CrLf);
    QFile file(*chosen);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(*chosen, file.errorString()));
        return;
    }
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush())
        showFileError(QStringLiteral("Write error on \"%1\". %2").arg(*chosen, file.errorString()));
}

void Tgv2_Form::btn_readdataClick() {
    const auto chosen = readChosenFile();
    if (!chosen) return;
    ME_data->setPlainText(decodeFileBytes(chosen->second.toStdString()).text);
}

void Tgv2_Form::setPreviewMaker(PreviewMaker maker) { makePreview_ = std::move(maker); }

quillo::PreviewPages& Tgv2_Form::replacePreviewWindow() {
    preview_.reset();  // its page data files go with it
    if (makePreview_) preview_ = makePreview_(this);
    else preview_ = std::make_unique<quillo::TPreviewForm>(this, quillo::TPreviewForm::Host::Designer);
    preview_->DrawMode = 1;
    preview_->pageTextLimit = kDesignerTextLimit;
    return *preview_;
}

void Tgv2_Form::Print1Click() {
    if (modified > 0 && !quillo::AskYesNo(QStringLiteral("尚未存檔, 是否列印硬碟上的舊報表檔 ?"))) return;
    // The preview shows the template as saved on disk, never the window's text.
    if (file_name.isEmpty() || !QFileInfo(file_name).isFile()) {
        quillo::WarnBox(QStringLiteral("找不到報表檔:\n\n%1\n\n所以無法列印").arg(file_name));
        return;
    }
    quillo::PreviewPages& preview = replacePreviewWindow();
    std::unique_ptr<quillo::Quillo> engine;
    try {
        // The engine takes Big5 paths; a host path passes through whole,
        // blanks and all, and the page header line keeps it whole too.
        engine = std::make_unique<quillo::Quillo>(quillo::utf8ToBig5(file_name.toStdString()), 1);
    } catch (const std::exception& error) {
        showFileError(QString::fromStdString(quillo::big5ToUtf8(error.what())));
        return;
    }
    engine->NewPage();
    for (const QString& line : splitLines(testDataText()).lines) {
        const TestDataField field = splitTestDataLine(toBig5(line));
        writeDesignerField(field.name, field.value, 0, 0);
    }
    preview.RenderPages();
}

void Tgv2_Form::SavePreview1Click() {
    Save1Click();
    Print1Click();
}

}  // namespace gravdraft
