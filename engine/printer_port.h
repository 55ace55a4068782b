#pragma once
// What the engine needs of a printer: one print document of sheets, each
// sheet set up for the paper size code of its own template.

#include <memory>
#include <string>

#include "device.h"

namespace quillo {

class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Begins the document titled documentName and its first sheet on the
    // paper of paperCode. Returns the sheet's device, or nullptr when the
    // printer or the output cannot be used.
    virtual Device* beginDocument(const std::string& documentName, int paperCode) = 0;
    // Ends the current sheet and begins the next on the paper of paperCode.
    virtual Device* nextPage(int paperCode) = 0;
    // Ends the last sheet and the document.
    virtual void endDocument() = 0;
    // Dots per inch of the device (horizontal).
    virtual int resolution() const = 0;
    // False once the printer or the output failed.
    virtual bool ok() const { return true; }
};

}  // namespace quillo
