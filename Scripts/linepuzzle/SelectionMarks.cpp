/*
 * Recolours the editor buttons late in the frame, once the selected value differs from the last
 * one painted.
 */
#include "linepuzzle/SelectionMarks.h"

namespace cw::linepuzzle {

void SelectionMarks::onLateFrame() {
    if (!selected) return;
    const char16_t now = selected();
    if (now == shown_) return;
    shown_ = now;
    for (auto& [value, image] : buttons)
        if (UIImage* img = image.get()) img->color = value == now ? selectedPlate : plate;
}

}  // namespace cw::linepuzzle
