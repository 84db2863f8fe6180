/*
 * Splits the screen's height into a top band, the board and a bottom band, then places read-outs
 * and buttons by the screen's shape. The same share is handed to CreateLevels for its camera, so
 * one call keeps labels and board in step.
 */
#include "linepuzzle/LinePlayerLayout.h"

namespace cw {

void LinePlayerLayout::apply() {
    const bool wide = Screen::width() > Screen::height();
    const float share = wide ? kWideBoardShare : kUprightBoardShare;
    // Wide, the 0.2 left over splits into 0.14 above and 0.06 below; upright, each band gets 0.16.
    const float topBand = wide ? (1 - share) * 0.7f : (1 - share) / 2;
    const float bottomBand = 1 - share - topBand;
    if (top) top->set({0, 1 - topBand}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (bottom) bottom->set({0, 0}, {1, bottomBand}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (devStrip)
        devStrip->set({0, 0}, {1, wide ? bottomBand : bottomBand * 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const Vec2 button{130, 130};
    if (wide) {
        // The size and the counter stand in the side columns, clear of the board.
        if (size) size->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {180, 150}, {320, 80});
        if (counter) counter->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, 150}, {320, 110});
    } else {
        // With a top band of 0.16 both labels span about 0.869 to 0.923 of the height and meet at
        // x 0.35.
        if (size)
            size->set({0.05f, 1 - topBand * 0.82f}, {0.35f, 1 - topBand * 0.48f}, {0.5f, 0.5f}, {0, 0},
                      {0, 0});
        if (counter)
            counter->set({0.35f, 1 - topBand * 0.82f}, {0.95f, 1 - topBand * 0.48f}, {0.5f, 0.5f}, {0, 0},
                         {0, 0});
    }
    if (wide) {
        // Beside the board, where a press reaches no cell.
        if (previous) previous->set({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {180, 0}, button);
        if (next) next->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, 0}, button);
        if (restart) restart->set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-180, -170}, button);
    } else {
        const Vec2 row{0.5f, bottomBand * 0.62f};
        if (previous) previous->set(row, row, {0.5f, 0.5f}, {-230, 0}, button);
        if (restart) restart->set(row, row, {0.5f, 0.5f}, {0, 0}, button);
        if (next) next->set(row, row, {0.5f, 0.5f}, {230, 0}, button);
    }
    // The area is stored before the camera is fitted; upright it runs from 0.16 to 0.84 of the
    // height.
    if (CreateLevels* c = CreateLevels::control.get()) {
        c->boardArea = boardArea(share);
        c->fitCamera();
    }
}

}  // namespace cw
