#pragma once
// The start scene's keys and gamepad, for every page.
#include "Object.h"
#include "Ref.h"

class StartControl;

namespace cw {
class UIScrollRect;
}

/// Keys and gamepad on the pages: Escape (or Backspace) goes one page back; Enter on the title page
/// opens the pack page. On the pack and level pages the arrows move a ring over the packs or the level
/// tiles (the first press shows it) and Enter opens the one it rings, so the game is played without a
/// pointer.
class StartKeys : public cw::ComponentOf<StartKeys> {
  public:
    cw::Ref<cw::SceneObject> ring;

    void onFrame() override;

    /// Rings the first level of the pack not yet solved and scrolls it into view.
    void showFirstUnsolved();

  private:
    cw::UIScrollRect* levelScroll() const;

    /// The grid's first row (Home) or its last (End).
    void scrollToEnd(bool top);

    /// The title page's three games, left to right the line puzzle, the box puzzle and the sliding
    /// puzzle: the arrows ring one at once, Enter opens the ringed one (the box puzzle when none is).
    void chooseGame(StartControl& start, bool enter);

    void choose(StartControl& start, int page, bool enter);

    /// The pack card nearest to the ringed one in direction `d` (0 right, 1 left, 2 up, 3 down) as the
    /// cards stand on the screen now (two columns or one); the ringed one when none lies that way.
    int nearestPack(int d) const;

    void placeRing(int page);

    /// Scrolls the level grid just enough that the ringed tile lies inside its view.
    void scrollToTile();

    int page_ = -1;
    bool ringShown_ = false;
    int pack_ = 1, tile_ = 1;
    int game_ = 0;
    int ensureVisible_ = 0;
};
