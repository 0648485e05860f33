/*
 * Gates each picture and text on one sticky deadline check before forwarding it.
 */
#include "platform/DeadlineTarget.h"

namespace zt {

bool DeadlineTarget::InTime() {
    // Once true, cut_ stays true and timeUp_ is not called again.
    cut_ = cut_ || timeUp_();
    return !cut_;
}

void DeadlineTarget::DrawImage(const ImageDraw& draw) {
    if (InTime()) {
        inner_.DrawImage(draw);
    }
}

void DeadlineTarget::DrawTextLine(const TextDraw& draw) {
    if (InTime()) {
        inner_.DrawTextLine(draw);
    }
}

} // namespace zt
