/*
 * Fits the camera to the screen size, checked every frame, and changes the hint once when the
 * board reports completion.
 */
#include "utilities/PuzzleView.h"

namespace cw {

void PuzzleView::onFrame() {
    fit();
    ST_PuzzleDisplay* b = board.get();
    UIText* h = hint.get();
    if (b && h && b->Complete && !shownComplete_) {
        shownComplete_ = true;
        h->text = "Puzzle complete!";
        h->color = Color::rgb(0x3CCB6C);
    }
}

void PuzzleView::fit() {
    Camera* c = cam.get();
    if (!c) return;
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    // The larger need wins: 1920 x 1080 takes 6.2 / 0.74 = 8.38 for the height, 1080 x 1920 takes
    // 6.2 * 1.78 = 11.02 for the width.
    const float needHalfHeight = std::max(kHalfContent / kScreenForBoard, kHalfContent * h / w);
    const float distance = needHalfHeight / tanHalf;
    c->object().localEulerAngles = Vec3(kTilt, 0, 0);
    const Vec3 forward = quatFromEuler(Vec3(kTilt, 0, 0)) * Vec3(0, 0, 1);
    c->object().localPosition = -forward * distance;
}

}  // namespace cw
