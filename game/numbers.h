// The two ways the game writes numbers.
#pragma once

#include <string>

namespace game {

// One space before a number that is zero or positive, "-" before a negative one.
std::string signPadded(int n);

// The digits alone.
std::string plainNumber(int n);

}  // namespace game
