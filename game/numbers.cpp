#include "game/numbers.h"

namespace game {

std::string signPadded(int n) {
    if (n < 0) return std::to_string(n);
    // Appended rather than " " + to_string(n): GCC 12 at -O3 warns wrongly (-Wrestrict)
    // about the latter.
    std::string text = " ";
    text += std::to_string(n);
    return text;
}

std::string plainNumber(int n) {
    return std::to_string(n);
}

}  // namespace game
