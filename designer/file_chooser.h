#pragma once
// Where the designer's file dialogs are run. The window owns its two dialogs
// (set up with their filters and the last name chosen in them); a chooser
// runs one and answers the chosen path, or nothing when the user cancels.
// Tests put their own chooser in place of the real dialogs.

#include <QString>

#include <optional>

class QFileDialog;

namespace gravdraft {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<QString> choose(QFileDialog& dialog) = 0;
};

// Runs the dialog modally.
class DialogFileChooser : public FileChooser {
public:
    std::optional<QString> choose(QFileDialog& dialog) override;
};

}  // namespace gravdraft
