// Vertical frame writing: columns, CountColumns.
#include "quillo.h"

namespace quillo {

int Quillo::CountColumns(int, int, int, int, int, const std::string&, int& doubles, int& singles) const {
    doubles = singles = 0;
    return 1;
}

}  // namespace quillo
