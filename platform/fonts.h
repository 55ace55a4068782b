#pragma once
// The faces of the font face table on this system: the Big5 faces the forms
// were designed with are drawn by the AR PL faces (Noto CJK TC where those
// are missing); the bar-code face is drawn by the device itself.

#include <QString>
#include <string>

namespace quillo {

// Makes the Windows face names known to Qt's font matching. Call once after
// the application object exists.
void registerFontSubstitutions();

// The installed family that draws a face (UTF-8 name as in the face table).
QString familyForFace(const std::string& faceUtf8);

// "3 of 9 Barcode": drawn as Code 39 bars, not through a font.
bool isBarcodeFace(const std::string& faceUtf8);

}  // namespace quillo
