/*
 * The runner's main window is also the job's host. Its first show schedules FormShow, which runs
 * the job through RunJobFile and then closes the window. replacePreview gives each run a new
 * preview form, and renderPages has that form draw its pages.
 */
#include "main_form.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cctype>

#include "big5_codec.h"
#include "dos_path.h"
#include "message_boxes.h"
#include "preview_form.h"

namespace quillo {

std::string jobHostPath(const std::string& utf8Path) {
    // Only a path whose first two bytes are a letter and a colon, such as "C:\job.txt", is
    // converted to Big5 and mapped; "/tmp/job.txt" is used as given.
    const bool hasDrive = utf8Path.size() >= 2 && utf8Path[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(utf8Path[0]));
    return hasDrive ? mapDosPath(utf8ToBig5(utf8Path)) : utf8Path;
}

TMainForm::TMainForm(std::string jobPath) : jobPath_(std::move(jobPath)) {
    setObjectName("MainForm");
    setWindowTitle("MainForm");
    resize(152, 76);
    Button1 = new QPushButton(QStringLiteral("關閉"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(38, 24, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() { delete preview_; }

void TMainForm::Button1Click() { close(); }

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // ran_ stops a later show event from running the job again.
    if (ran_) return;
    ran_ = true;
    // Run once the window is on screen, outside the show event itself.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TMainForm::FormShow() {
    if (!jobPath_.empty()) RunJob(jobPath_);
    close();
}

void TMainForm::RunJob(const std::string& jobPath) {
    outcome_ = RunJobFile(jobHostPath(jobPath), utf8ToBig5(jobPath), *this);
    if (outcome_.status == JobOutcome::Status::Stopped)
        boxPresenter()->show(BoxKind::Error, QStringLiteral("quillorun"),
                             QString::fromStdU32String(big5ToUcs4(outcome_.error)));
}

PreviewPages& TMainForm::replacePreview() {
    // The preview from an earlier run is deleted first. Being a QPointer, preview_ reads null if
    // the form was deleted elsewhere, so delete is then given null.
    delete preview_;
    preview_ = new TPreviewForm(this, TPreviewForm::Host::Runner);
    return *preview_;
}

void TMainForm::renderPages() {
    if (preview_) preview_->RenderPages();
}

}  // namespace quillo
