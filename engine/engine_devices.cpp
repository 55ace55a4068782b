// Setting up the engine's device: the screen image and printer sheets.

#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

namespace {
struct ScreenSize {
    int width, height;
};
// Screen page sizes at 114 dots per inch, by paper size code.
bool screenSize(int code, ScreenSize& size) {
    switch (code) {
        case 0: case 1: case 2: case 3: size = {1633, 1633}; return true;
        case 4: case 5: size = {2000, 2000}; return true;
        case 6: case 7: case 8: size = {695, 495}; return true;
        case 9: size = {390, 165}; return true;
        default: return false;
    }
}
}  // namespace

void Quillo::OpenScreenDevice(PreviewPages& form) {
    ScreenSize size{};
    // A paper code without a row of its own gets the A4 image.
    if (!screenSize(header.size, size)) screenSize(0, size);
    resolution = 114;
    device = form.screenDevice(size.width, size.height);
}

bool Quillo::BeginPrinterDocument() {
    if (!PreviewForm) return false;
    if (documentName().empty()) documentName() = templatePath;
    printer_ = PreviewForm->openPrinterPort();
    if (!printer_) return false;
    device = printer_->beginDocument(documentName(), header.size);
    if (!device) {
        printer_.reset();
        return false;
    }
    resolution = printer_->resolution();
    return true;
}

bool Quillo::NextPrinterPage() {
    if (!printer_) return false;
    device = printer_->nextPage(header.size);
    return device != nullptr;
}

void Quillo::EndPrinterDocument() {
    if (!printer_) return;
    printer_->endDocument();
    printer_.reset();
    device = nullptr;
}

}  // namespace quillo
