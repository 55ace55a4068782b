#pragma once
// The designer's main window: one template as source text and as three
// record lists kept in step with it, test data, and the file, preview and
// help commands.

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "source_text.h"
#include "template_sections.h"

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;

namespace quillo {
class PreviewPages;
}

namespace gravdraft {

class FileChooser;

class Tgv2_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit Tgv2_Form(QWidget* parent = nullptr);
    ~Tgv2_Form() override;

    // The template being edited: its host path, empty while untitled.
    QString file_name;
    int modified = 0;       // list edits not yet saved
    int text_changed = 0;   // the source text changed since the lists were filled
    int block_changed = 0;  // a list changed since it was written into the text
    int label_changed = 0;
    int line_changed = 0;

    // Controls.
    QStatusBar* ST_head;
    QLabel* ST_headPanel0;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QPlainTextEdit* ME_text;
    QTreeWidget* ListView1;
    QTreeWidget* LV_Label;
    QTreeWidget* LV_Line;
    QPlainTextEdit* ME_data;
    QPushButton* btn_Binsert;
    QPushButton* btn_Bedit;
    QPushButton* btn_Bdelete;
    QPushButton* btn_test;
    QPushButton* btn_Linsert;
    QPushButton* btn_Ledit;
    QPushButton* btn_Ldelete;
    QPushButton* btn_Ninsert;
    QPushButton* btn_Nedit;
    QPushButton* btn_Ndelete;
    QPushButton* btn_clear;
    QPushButton* btn_savedata;
    QPushButton* btn_readdata;
    QMenu* PopupMenu1;
    QAction* PM_insert;
    QAction* PM_delete;
    QAction* PM_test;
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Print1;
    QAction* SavePreview1;
    QAction* Exit1;
    QAction* MU_help;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;

    // File commands and the window.
    void FormShow();
    void FormKeyDown();
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void Exit1Click();
    void ME_textChange();

    // Record lists.
    void BlocksFromText();
    void LabelsFromText();
    void LinesFromText();
    void BlocksToText();
    void LabelsToText();
    void LinesToText();
    void PageControl1Changing(bool& AllowChange);
    void btn_BinsertClick();
    void ListView1DblClick();
    void btn_BdeleteClick();
    void btn_LinsertClick();
    void LV_LabelDblClick();
    void btn_LdeleteClick();
    void btn_NinsertClick();
    void LV_LineDblClick();
    void btn_NdeleteClick();

    // Test data and preview.
    void PM_testClick();
    void btn_clearClick();
    void btn_savedataClick();
    void btn_readdataClick();
    void Print1Click();
    void SavePreview1Click();

    // Help.
    void MU_helpClick();

    // How the file dialogs are run (tests answer them without a dialog).
    void setFileChooser(std::unique_ptr<FileChooser> chooser);
    // How Exit ends the program (tests record the status instead).
    void setExitProgram(std::function<void(int)> exitProgram);
    // How preview windows are made; the designer owns each one until the
    // next preview replaces it.
    using PreviewMaker = std::function<std::unique_ptr<quillo::PreviewPages>(QWidget* owner)>;
    void setPreviewMaker(PreviewMaker maker);
    // Destroys the current preview window (deleting its page files) and
    // makes a new one, set to draw on the screen.
    quillo::PreviewPages& replacePreviewWindow();
    quillo::PreviewPages* previewWindow() const { return preview_.get(); }

    // The source text's line end, as read from the last file opened.
    LineBreak sourceLineBreak() const { return lineBreak_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    QWidget* buildSourceTab();
    QWidget* buildRecordTab(QTreeWidget*& list, const char* listName, const QStringList& headers,
                            const QList<int>& widths, const QList<QPushButton**>& buttons,
                            const QStringList& buttonNames, const QStringList& captions);
    QWidget* buildTestDataTab();
    QFileDialog* makeFileDialog(const char* name, bool open);

    std::optional<QString> chooseFile(QFileDialog* dialog);
    // Asks for a file (OpenDialog1) and reads it whole; reports a failure.
    std::optional<std::pair<QString, QByteArray>> readChosenFile();
    bool writeTemplate(const QString& path);
    void setStatus(const QString& text);
    void showFileError(const QString& message);
    // Warns when a text to be written holds characters Big5 cannot.
    void warnOutsideBig5(const QString& text);

    TextLines sourceLines() const;
    void setSourceLines(const TextLines& lines);
    void fillList(QTreeWidget* list, Section section);
    void writeList(QTreeWidget* list, Section section);
    void insertRow(QTreeWidget* list, Section section, int& listFlag);
    void editRow(QTreeWidget* list, Section section, int& listFlag);
    void deleteRow(QTreeWidget* list, int& listFlag);
    void onTabChanged();
    void setCurrentTabQuietly(int index);
    QString testDataText() const;

    std::unique_ptr<FileChooser> chooser_;
    std::function<void(int)> exitProgram_;
    PreviewMaker makePreview_;
    std::unique_ptr<quillo::PreviewPages> preview_;
    LineBreak lineBreak_ = LineBreak::CrLf;
    bool shown_ = false;
    bool quietTabChange_ = false;
};

// The designer's main window.
extern QPointer<Tgv2_Form> gv2_Form;

}  // namespace gravdraft
