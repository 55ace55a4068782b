/*
 * Makes the designer's 細明體 font at a given pixel size.
 */
#include "designer_fonts.h"

#include "fonts.h"

namespace gravdraft {

QFont mingFont(int pixelSize) {
    QFont font(quillo::familyForFace("細明體"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace gravdraft
