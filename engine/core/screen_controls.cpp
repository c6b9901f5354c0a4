/*
 * Sorts buttons by top edge, then splits one row at a time off the front of what is left and
 * orders it by left edge.
 */
#include "engine/core/screen_controls.h"

#include <algorithm>

namespace stage {

void inReadingOrder(std::vector<ScreenButton>& buttons) {
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ScreenButton& a, const ScreenButton& b) {
                         return a.place.maxY() > b.place.maxY();
                     });
    for (auto row = buttons.begin(); row != buttons.end();) {
        const Rect& first = row->place;
        // Starts past the row's first button, so `first`, a reference into the vector, stays on
        // that button while the others move.
        const auto end = std::stable_partition(row + 1, buttons.end(), [&](const ScreenButton& b) {
            const float middle = b.place.minY() + b.place.size.height / 2;
            return middle >= first.minY() && middle <= first.maxY();
        });
        std::stable_sort(row, end, [](const ScreenButton& a, const ScreenButton& b) {
            return a.place.minX() < b.place.minX();
        });
        row = end;
    }
}

} // namespace stage
