#pragma once
// Play by pointer: a click or tap on a floor cell walks the worker there by a shortest path, a drag
// of a box to another cell pushes it there with the fewest pushes, the cells it can reach marked while
// dragging; a cell out of reach shakes the worker. Also keeps the pushes counter and the three-star
// target of the level screen up to date. Every planned letter is taken as one ordinary step.
#include <optional>
#include <string>
#include <vector>

#include "Object.h"
#include "play/MovePlanner.h"
#include "render/Picture.h"

namespace cw {
class UIText;
}  // namespace cw

class PlayPointer : public cw::ComponentOf<PlayPointer> {
  public:
    cw::Ref<cw::UIText> PushesText;
    cw::Ref<cw::UIText> StarTargetText;
    /// The mark laid on each cell the dragged box can reach.
    cw::Picture reachMark;

    void onFrame() override;

    /// The board as it stands (boxes and worker where their glides end), or nothing without a level.
    static std::optional<cw::play::PlayGrid> boardNow();
    /// The board cell under a screen point (pixels, origin bottom-left), or -1.
    static int cellAt(const cw::play::PlayGrid& grid, cw::Vec2 screen);
    /// The world centre of a board cell.
    static cw::Vec3 cellCentre(int col, int row);

    /// Walks to `cell`, or shakes the worker when it cannot get there.
    void click(int cell);
    /// Drags the box on `from` to `to`, or shakes the worker when it cannot.
    void drag(int from, int to);
    /// The short "no way" shake of the worker.
    void shake();
    /// Steps of the pushes in a history.
    static int pushesOf(const std::string& history);
    /// The most steps that still earn three stars against `reference`; 0 without a reference.
    static int threeStarSteps(int reference);

  private:
    void showReach(const cw::play::PlayGrid& grid, int from);
    void clearReach();
    void updateCounters();

    bool pressed_ = false;
    int pressCell_ = -1;
    bool dragging_ = false;
    float shakeLeft_ = 0;
    std::vector<cw::Ref<cw::SceneObject>> marks_;
    std::string shownPushes_, shownTarget_;
};
