/*
 * Gives Code 39 bar layouts for one character. code39Pattern looks the character up, ignoring
 * letter case, in a table of nine-element wide/narrow patterns, and code39Bars turns the pattern
 * into bar offsets and widths inside a cell of a given width. Elements alternate bar and space,
 * starting with a bar, and only the bars are returned.
 */
#include "code39.h"

#include <cctype>
#include <cstring>

namespace quillo {

namespace {

struct Entry {
    char character;
    const char* elements;  // 1 = wide, bar first
};

// Every pattern has exactly three wide elements, which the pattern width 6 * narrow + 3 * wide
// below relies on.
constexpr Entry kTable[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

}  // namespace

bool code39Pattern(char c, std::array<bool, 9>& wide) {
    // Lowercase letters find their uppercase entry. An unknown character returns false and leaves
    // wide untouched.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Entry& entry : kTable) {
        if (entry.character != upper) continue;
        for (int i = 0; i < 9; ++i) wide[i] = entry.elements[i] == '1';
        return true;
    }
    return false;
}

std::vector<Code39Bar> code39Bars(char c, int cellWidth) {
    std::array<bool, 9> wide{};
    // A cell width of zero or less, or a character without a pattern, yields no bars.
    if (cellWidth <= 0 || !code39Pattern(c, wide)) return {};

    // Six narrow and three wide elements, then one narrow gap.
    double narrow = 0, wideWidth = 0;
    if (cellWidth >= 16) {
        // Integer division. For a cell of 40, narrow is 2 and wide is 6, so the pattern is 30 wide
        // and starts at x = 5.
        narrow = cellWidth / 16;
        wideWidth = 3 * narrow;
    } else if (cellWidth >= 13) {
        // Cells of 13 to 15 use fixed widths of 1 and 2, a pattern of 12. For a cell of 13, x =
        // 0.5 is truncated to 0.
        narrow = 1;
        wideWidth = 2;
    } else {
        // Below 13 the widths become fractional. For a cell of 8, narrow is 0.5, wide is 1.5 and
        // the pattern is 7.5, and x = 0.25 stays fractional because narrow < 1.
        narrow = cellWidth / 16.0;
        wideWidth = 3 * narrow;
    }
    const double pattern = 6 * narrow + 3 * wideWidth;
    double x = (cellWidth - pattern) / 2;
    if (narrow >= 1) x = static_cast<int>(x);  // keep whole units

    std::vector<Code39Bar> bars;
    for (int i = 0; i < 9; ++i) {
        const double width = wide[i] ? wideWidth : narrow;
        // Even indices are bars and odd ones are spaces, so each character yields five bars.
        if (i % 2 == 0) bars.push_back({x, width});
        x += width;
    }
    return bars;
}

}  // namespace quillo
