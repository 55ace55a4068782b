/*
 * Keeps one process-wide path mapper; toHostPath applies it or, when none is installed, returns
 * the path unchanged.
 */
#include "host_paths.h"

namespace quillo {

namespace {
PathMapper& mapper() {
    static PathMapper m;
    return m;
}
}  // namespace

void setPathMapper(PathMapper m) { mapper() = std::move(m); }

std::string toHostPath(const std::string& big5Path) {
    return mapper() ? mapper()(big5Path) : big5Path;
}

}  // namespace quillo
