#pragma once
// The engine names files by the DOS paths its files carry ("c:\kmv\rpt\x.rpt").
// The platform installs the mapping to host paths; without one a path is used
// as it is.

#include <functional>
#include <string>

namespace quillo {

// Maps a Big5 DOS or host path to a host path (UTF-8).
using PathMapper = std::function<std::string(const std::string& big5Path)>;

void setPathMapper(PathMapper mapper);
std::string toHostPath(const std::string& big5Path);

}  // namespace quillo
