#pragma once
// The runner's main window: a small window whose showing runs the job and
// then closes it, which ends the program.

#include <QPointer>
#include <QWidget>
#include <string>

#include "job_file.h"

class QPushButton;

namespace quillo {

class TPreviewForm;

class TMainForm : public QWidget, private JobHost {
    Q_OBJECT
public:
    // jobPath: UTF-8 as given on the command line.
    explicit TMainForm(std::string jobPath);
    ~TMainForm() override;

    void RunJob(const std::string& jobPath);
    const JobOutcome& outcome() const { return outcome_; }

    QPushButton* Button1;
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    PreviewPages& replacePreview() override;
    void renderPages() override;

    std::string jobPath_;
    bool ran_ = false;
    JobOutcome outcome_;
    QPointer<TPreviewForm> preview_;
};

// Opens the job file named on the command line (a DOS path with a drive
// letter is mapped, any other path used as it is).
std::string jobHostPath(const std::string& utf8Path);

}  // namespace quillo
