#pragma once
// Drawing pages from their page data files onto the screen image or onto
// printer sheets.

#include <memory>

#include "preview_pages.h"
#include "quillo.h"

namespace quillo {

enum class DeviceStep { Screen, FirstSheet, FurtherSheet };

// Draws page pageIndex of pages. For the screen step the engine is made here
// and handed back in engine; for the sheet steps the caller's engine is used.
// Returns false when the page could not be drawn (its sheet was not begun).
bool DrawPageFromFile(std::unique_ptr<Quillo>& engine, PreviewPages& pages, int pageIndex,
                      DeviceStep step);

// Prints pages first..last (last -1: all), sets passes of repeats sheets each,
// as one print run. Returns false when the printer or the output failed.
// Does nothing (and returns true) unless DrawMode is 0.
bool PrintPages(PreviewPages& pages, int first, int last, int sets, int repeats);

// The screen page of pages.currentPageIndex; returns the engine's device
// work done (false when nothing could be drawn).
bool DrawScreenPage(PreviewPages& pages);

}  // namespace quillo
