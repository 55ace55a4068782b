#pragma once
// The preview window: shows a job's pages one at a time, navigates between
// them, opens the print dialog, and owns the page data files (through its
// PreviewPages half) until it is destroyed.

#include <QDialog>
#include <memory>

#include "preview_pages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollArea;
class QWidget;

namespace quillo {

class PageImage;
class PainterDevice;

class TPreviewForm : public QDialog, public PreviewPages {
    Q_OBJECT
public:
    enum class Host { Runner, Designer };
    explicit TPreviewForm(QWidget* owner, Host host = Host::Runner);
    ~TPreviewForm() override;

    // DrawMode 1: draws page E1 and, when the window is not yet shown, shows
    // it modally until it is closed. DrawMode 0: prints every page.
    void RenderPages() override;

    Device* screenDevice(int width, int height) override;
    void invalidateImage() override;

    const QImage& pageImage() const;

    // Controls, named as the window's resource names them.
    QWidget* P1;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* E1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QScrollArea* ScrollBox1;
    PageImage* Image1;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    // Enter in E1: go to the typed page.
    void E1KeyDown(int key);
    void ComboBox1Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void FormResize();
    void endScreenDrawing();

    Host host_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterDevice> device_;
};

}  // namespace quillo
