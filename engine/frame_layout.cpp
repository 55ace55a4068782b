// Frame text layout: horizontal writing, the dispatch, CountRows.
#include "quillo.h"

namespace quillo {

void Quillo::DrawFrameText(int, int, int, int, int, int, int, int, const std::string&, int, int) {}

int Quillo::CountRows(int, int, int, const std::string&, int, int& doubles, int& singles) const {
    doubles = singles = 0;
    return 1;
}

}  // namespace quillo
