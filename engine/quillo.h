#pragma once
// The report engine: one loaded template, the device it draws on, and the
// operations that read, lay out and draw it.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device.h"
#include "printer_port.h"
#include "template_format.h"
#include "template_reader.h"

namespace quillo {

class PreviewPages;

// A template file that cannot be opened or whose header line is refused.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A strict number conversion failed; the message names the offending text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Strict decimal integer: optional sign and digits, nothing else.
int StrToInt(const std::string& text);

inline constexpr const char* kBlankMarker = "***1.7321.4142.2362.4492.6452.828***";

class Quillo {
public:
    Quillo();
    // Opens the template and reads its header line and lines section header.
    // Throws TemplateError when the file cannot be opened, ConversionError
    // when a header value is not a whole number.
    Quillo(const std::string& templatePath, int mode);
    ~Quillo();
    Quillo(const Quillo&) = delete;
    Quillo& operator=(const Quillo&) = delete;

    // Template loading.
    void ReloadTemplate(const std::string& templatePath);
    void ReadBlocks();
    void CloseTemplate();
    bool loaded() const { return file.isOpen(); }

    // Template drawing and device mapping.
    int MmToDevice(float mm) const;
    void DrawLines();
    void DrawLine(int x1, int y1, int x2, int y2, int style, int width);
    void DrawLabels();

    // Frame text layout (rows and columns).
    void DrawFrameText(int left, int top, int right, int bottom, int style, int distribution,
                       int font, int charHeight, const std::string& text, int colGap, int rowGap);
    int CountRows(int left, int right, int halfWidth, const std::string& text, int colGap,
                  int& doubles, int& singles) const;
    int CountColumns(int top, int bottom, int font, int halfWidth, int lineHeight,
                     const std::string& text, int& doubles, int& singles) const;

    // Field placement.
    void DrawField(const std::string& fieldName, const std::string& text, float x, float y);

    // Page data files of the current preview window (PreviewForm).
    static void WriteField(const std::string& fieldName, const std::string& text, float x, float y);
    static void WritePicture(const std::string& blockName, const std::string& picturePath,
                             float x, float y, float width, float height);
    void NewPage();
    void NewPageWithTemplate(const std::string& name);

    // Devices.
    void OpenScreenDevice(PreviewPages& form);
    // Returns false when no printer document could be begun.
    bool BeginPrinterDocument();
    bool NextPrinterPage();
    void EndPrinterDocument();
    bool printing() const { return printer_ != nullptr; }

    // State, in the order the engine keeps it.
    int resolution = 0;
    Device* device = nullptr;
    TemplateHeader header;
    int lineCount = 0;
    std::vector<FrameInfo> blocks;
    std::string templatePath;
    std::string templateFolder;
    int mode = 0;
    TemplateReader file;
    int blockCount = 0;

private:
    void loadHeader(const std::string& path);
    void startPage(const std::string& headerLine);
    bool setUpPrinterSheet(bool first);

    std::unique_ptr<PrinterPort> printer_;
};

}  // namespace quillo
