#pragma once
// DOS paths ("c:\kmv\rpt\form.rpt") on a Linux file system. A drive letter
// stands for a host folder; backslashes separate folders; each component
// matches an existing entry without regard to case, and one that does not
// exist yet keeps the spelling given.

#include <filesystem>
#include <string>

namespace quillo {

// The host folder of a drive: set here, else QUILLO_DRIVE_<X>, else (drive C)
// $XDG_DATA_HOME/quillo/drive_c (~/.local/share/quillo/drive_c). An empty
// root forgets what was set here.
void setDriveRoot(char drive, const std::filesystem::path& root);
std::filesystem::path driveRoot(char drive);

// A Big5 DOS path, or a host path (no drive letter), to a UTF-8 host path.
std::string mapDosPath(const std::string& big5Path);

// Creates the template, picture and page folders of drive C when missing.
void ensureFixedFolders();

// Makes mapDosPath the engine's path mapping.
void installPathMapper();

}  // namespace quillo
