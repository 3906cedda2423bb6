#include "game/numbers.h"

namespace game {

std::string signPadded(int n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string plainNumber(int n) {
    return std::to_string(n);
}

}  // namespace game
