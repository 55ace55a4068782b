#pragma once
// The printer list of the preview window: every printer the system (CUPS)
// knows, the default one selected.

#include <string>

class QComboBox;

namespace quillo {

// Fills ComboBox1 with the printers' names, selects the default printer and
// sets printerName (Big5 bytes) to the selected name: empty when there is no
// printer or no default one.
void FillPrinterList(QComboBox* ComboBox1, std::string& printerName);

// The printer chosen in the list, as printerName holds it (for ComboBox1Change).
std::string chosenPrinterName(const QComboBox* ComboBox1);

}  // namespace quillo
