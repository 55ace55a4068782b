// Template drawing: millimetres to device units, lines and captions.
#include "quillo.h"

namespace quillo {

int Quillo::MmToDevice(float mm) const { return static_cast<int>(resolution * mm / 25.4); }
void Quillo::DrawLines() {}
void Quillo::DrawLine(int, int, int, int, int, int) {}
void Quillo::DrawLabels() {}

}  // namespace quillo
