/*
 * Fills a combo box with the system's printer names and selects the default one. FillPrinterList
 * then reads the selection back through chosenPrinterName, which gives it as Big5 bytes, or empty
 * when nothing is selected.
 */
#include "printer_list.h"

#include <QComboBox>
#include <QPrinterInfo>

#include "printer_ports.h"

namespace quillo {

void FillPrinterList(QComboBox* ComboBox1, std::string& printerName) {
    ComboBox1->clear();
    const QStringList names = QPrinterInfo::availablePrinterNames();
    ComboBox1->addItems(names);
    // -1 (nothing chosen) when the system names no default printer.
    ComboBox1->setCurrentIndex(names.indexOf(QPrinterInfo::defaultPrinterName()));
    printerName = chosenPrinterName(ComboBox1);
}

std::string chosenPrinterName(const QComboBox* ComboBox1) {
    return ComboBox1->currentIndex() < 0 ? std::string() : printerNameBytes(ComboBox1->currentText());
}

}  // namespace quillo
