#pragma once
// The job-file interpreter: unpacks embedded templates and pictures into the
// fixed folders, feeds field values to the engine page by page, hands the
// pages to the preview, and puts back every file it set aside.

#include <string>

#include "preview_pages.h"

namespace quillo {

// What a job run needs from the program around it.
class JobHost {
public:
    virtual ~JobHost() = default;
    // Destroys the current preview window and creates a new one.
    virtual PreviewPages& replacePreview() = 0;
    // Shows or prints the pages (the preview window's RenderPages).
    virtual void renderPages() = 0;
};

struct JobOutcome {
    enum class Status { Ran, CannotOpen, Stopped };
    Status status = Status::Ran;
    std::string error;  // Big5: why the run stopped
};

// jobHostPath opens the file; jobPath (Big5) is how messages name it.
JobOutcome RunJobFile(const std::string& jobHostPath, const std::string& jobPath, JobHost& host);

// A name a job may give a file in its folder: no folder separators, no
// drive, not "." or "..". Big5-aware (a second byte 0x5C is no backslash).
bool isPlainFileName(const std::string& big5Name);

// Bytes of value 0x20 or below removed at both ends.
std::string trimControls(const std::string& text);

// Strict decimal number for job arguments; throws ConversionError.
float StrToFloat(const std::string& text);

}  // namespace quillo
