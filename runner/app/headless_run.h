#pragma once
// Runs a job with no window: its pages go to PNG files, a drawing trace, a
// PDF, or straight to a printer.

#include "command_line.h"

namespace quillo {

// Exit status: 0 ran, 1 job file not opened or run stopped, 3 output or
// printer failed.
int runHeadless(const RunnerOptions& options);

}  // namespace quillo
