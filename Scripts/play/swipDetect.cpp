/*
 * Turns the first touch into direction words: `startPos` carries its beginning across frames, and
 * at its end each axis is compared with its own minimum, so a diagonal swipe can write both texts.
 */
#include "play/swipDetect.h"

#include <cmath>

#include "input/Input.h"
#include "ui/Widgets.h"

using namespace cw;

void swipDetect::onFrame() {
    if (Input::touchCount() <= 0) return;
    const Touch touch = Input::getTouch(0);
    if (touch.phase == TouchPhase::Began) {
        startPos = touch.position;
    } else if (touch.phase == TouchPhase::Ended) {
        const float dy = touch.position.y - startPos.y;
        const float dx = touch.position.x - startPos.x;
        if (std::fabs(dy) > minSwipeDistY && Log1) Log1->text = dy >= 0 ? "Up" : "Down";
        if (std::fabs(dx) > minSwipeDistX && Log2) Log2->text = dx >= 0 ? "Right" : "Left";
    }
}
