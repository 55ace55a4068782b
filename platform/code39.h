#pragma once
// Code 39 bar patterns, as the "3 of 9 Barcode" face draws them: each
// character is five bars and four spaces, three of the nine wide, followed by
// a narrow gap before the next character.

#include <array>
#include <vector>

namespace quillo {

// The nine elements (bar, space, bar, ...) of a character, true where the
// element is wide. Lower-case letters take the pattern of their capitals.
// False for a character Code 39 cannot encode.
bool code39Pattern(char c, std::array<bool, 9>& wide);

struct Code39Bar {
    double x;      // from the cell's left edge
    double width;
};

// The bars of one character laid out in a cell cellWidth units wide: whole
// units for narrow and wide elements (wide three times narrow, or twice
// where the cell is too small for that), centred in the cell so that the
// rest of the cell is the gap between characters. A cell too narrow even
// for one-unit elements gets proportional fractions. Empty when the
// character has no pattern or the cell has no width.
std::vector<Code39Bar> code39Bars(char c, int cellWidth);

}  // namespace quillo
