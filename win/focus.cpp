/*
 * Moves the keyboard focus around play::FocusOrder in either direction, wrapping at both ends and
 * passing over controls that play::takesClick refuses.
 */
#include "win/focus.h"

#include <algorithm>
#include <cstddef>

#include "play/layout.h"

namespace win {

play::ControlRef nextFocus(const game::Form17& form, play::ControlRef from, bool forward) {
    const auto& order = play::FocusOrder;
    const std::size_t count = order.size();
    const auto* found = std::find(order.begin(), order.end(), from.name);
    // A control that is not in the order starts the search from the first entry.
    const std::size_t start =
        found == order.end() ? 0 : static_cast<std::size_t>(found - order.begin());
    for (std::size_t step = 1; step < count; ++step) {
        // Adding count before subtracting keeps the unsigned index from going below zero: count 5,
        // start 0, one step back gives 4.
        const std::size_t at = forward ? (start + step) % count : (start + count - step) % count;
        const play::ControlRef candidate{order[at]};
        if (play::takesClick(form, candidate)) return candidate;
    }
    return from;
}

}  // namespace win
