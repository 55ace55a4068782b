/*
 * Runs a file dialog modally; a cancel, an empty selection or an empty first path all answer
 * nothing.
 */
#include "file_chooser.h"

#include <QFileDialog>

namespace gravdraft {

std::optional<QString> DialogFileChooser::choose(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace gravdraft
