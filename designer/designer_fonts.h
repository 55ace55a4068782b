#pragma once
// The Big5 face the designer's windows are drawn in: 細明體, drawn by the
// installed Ming face.

#include <QFont>

namespace gravdraft {

QFont mingFont(int pixelSize);

}  // namespace gravdraft
