/*
 * Polls the keys once a frame and turns them into page changes, ring moves and level starts. The
 * frame handler first works out which page is up and resets the selection when that changes, then
 * lets one branch act on the keys. The selected pack, tile and game stay in members between
 * frames, and the one ring object is reparented onto whatever is selected. Bringing a ringed tile
 * into view is put off by a small countdown, so it follows the ring move instead of happening with
 * it.
 */
#include "frontend/StartKeys.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "ads/LocalAdPresenter.h"
#include "frontend/PopupKeys.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "frontend/StartLevel.h"
#include "input/Input.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {
// The level grid's columns on a wide screen and a tile's height on the reference canvas.
constexpr int kTileColumns = 6;
constexpr float kTileHeight = 176;
}  // namespace

void StartKeys::onFrame() {
    StartControl* start = StartControl::control.get();
    if (!start || (start->StatusBar && start->StatusBar->activeSelf())) return;
    // An advert card takes no key: it closes by its own button. The grid's own arrow and page
    // keys wait with the rest.
    const bool covered = ads::LocalAdPresenter::cardShowing();
    // Written before the return below, so the grid gets its keys back without further help once
    // the card is gone.
    if (auto* scroll = levelScroll()) scroll->keyboardScrolling = !covered;
    if (covered) return;
    const bool back = Input::getKeyDown(Key::Escape) || Input::getKeyDown(Key::Backspace);
    const bool enter = Input::getKeyDown(Key::Enter);
    auto showing = [](const Ref<SceneObject>& page) { return page && page->activeSelf(); };
    if (showing(start->MyLevelsUI)) {
        // 3 differs from the numbers of the title, pack and level pages, so leaving this page for
        // one of them counts as a page change and resets the ring.
        page_ = 3;
        // The removal's confirm answers Enter (remove) and Escape (keep) itself.
        if (PopupKeys::handleKeys()) return;
        // The collections' page: back to the packs (the list itself takes the pointer and the wheel).
        if (back && !(start->RemoveConfirm && start->RemoveConfirm->gameObject()->activeSelf())) {
            start->PlayClickSound();
            start->ShowSelectPackUI();
        }
        page_ = 3;
        return;
    }
    const int page = showing(start->SelectLevelUI) ? 2 : showing(start->SelectPackUI) ? 1 : 0;
    // page_ starts at -1, so the first frame also lands here. The pack comes from the settings if
    // it lies in 1 to 6, otherwise it is 1.
    if (page != page_) {
        page_ = page;
        ringShown_ = false;
        if (ring) ring->setActive(false);
        tile_ = 1;
        game_ = 0;
        pack_ = Settings::control && Settings::control->SelectedPack >= 1 && Settings::control->SelectedPack <= 6
                    ? Settings::control->SelectedPack
                    : 1;
    }
    // Kept apart from the chain below, so a page turn does not use up the frame's other keys.
    // PageDown wins if both are pressed.
    if (page == 2 && (Input::getKeyDown(Key::PageDown) || Input::getKeyDown(Key::PageUp)))
        start->TurnOwnPage(Input::getKeyDown(Key::PageDown) ? 1 : -1);
    if (page == 2 && back) {
        start->PlayClickSound();
        if (Settings::control && Settings::control->SelectedPack == StartControl::kOwnPack)
            start->ShowMyLevelsUI();
        else
            start->ShowSelectPackUI();
    } else if (page == 1 && back) {
        start->PlayClickSound();
        start->ShowStartUI();
    } else if (page == 0 && (enter || Input::getKeyDown(Key::Left) || Input::getKeyDown(Key::Right))) {
        chooseGame(*start, enter);
    } else if (page == 2 && Input::getKeyDown(Key::F)) {
        showFirstUnsolved();
    } else if (page == 2 && (Input::getKeyDown(Key::Home) || Input::getKeyDown(Key::End))) {
        scrollToEnd(Input::getKeyDown(Key::Home));
    } else if (page > 0) {
        choose(*start, page, enter);
    }
    // A ring move above sets the count to 2; this line makes it 1 in the same frame and scrolls on
    // the next frame that gets this far.
    if (ensureVisible_ > 0 && --ensureVisible_ == 0) scrollToTile();
}

void StartKeys::showFirstUnsolved() {
    StartControl* start = StartControl::control.get();
    const int tile = start ? start->firstUnsolvedTile() : 0;
    if (tile <= 0) return;
    tile_ = tile;
    // Marks the ring as shown, so the next arrow moves on from this tile instead of only revealing
    // the ring.
    ringShown_ = true;
    placeRing(2);
}

UIScrollRect* StartKeys::levelScroll() const {
    SceneObject* view = find("LevelScroll");
    return view ? view->getComponent<UIScrollRect>() : nullptr;
}

void StartKeys::scrollToEnd(bool top) {
    UIScrollRect* scroll = levelScroll();
    if (!scroll) return;
    RectTransform::layoutAll();
    // Stops leftover motion, which would otherwise carry the grid on after the jump.
    scroll->velocity_ = Vec2(0, 0);
    // Overshoots far past the wanted end, then the next line corrects by the bounds offset, so the
    // content's height need not be known here.
    scroll->scrollBy(Vec2(0, top ? -1e6f : 1e6f));
    scroll->scrollBy(scroll->boundsOffset());
}

void StartKeys::chooseGame(StartControl& start, bool enter) {
    static const char* const kButtons[3] = {"LinesButton", "StartButton", "SlideButton"};
    if (!enter) {
        // The range is -1 to 1 without wrapping: Right at 1 stays at 1. Adding 1 gives the index
        // into kButtons.
        game_ = std::clamp(game_ + (Input::getKeyDown(Key::Right) ? 1 : -1), -1, 1);
        SceneObject* target = find(kButtons[game_ + 1]);
        if (ring && target) {
            ring->setParent(target, false);
            ring->setActive(true);
        }
        return;
    }
    start.PlayClickSound();
    if (game_ == 0)
        start.ShowSelectPackUI();
    else
        start.OpenGame(game_ < 0 ? "LineMode" : "SlidingMode");
}

void StartKeys::choose(StartControl& start, int page, bool enter) {
    // If several arrows go down in one frame the last test that matches wins, so Down beats the
    // others.
    int d = -1;
    if (Input::getKeyDown(Key::Right)) d = 0;
    if (Input::getKeyDown(Key::Left)) d = 1;
    if (Input::getKeyDown(Key::Up)) d = 2;
    if (Input::getKeyDown(Key::Down)) d = 3;
    if (d < 0 && !enter) return;
    // The first key only reveals the ring, and that includes Enter: nothing opens until a second
    // press.
    if (!ringShown_) {
        ringShown_ = true;
    } else if (d >= 0 && page == 1) {
        pack_ = nearestPack(d);
    } else if (d >= 0) {
        // The grid's columns follow the screen's width.
        const UIGridLayout* grid = start.scrollContent ? start.scrollContent->getComponent<UIGridLayout>() : nullptr;
        const int columns = grid && grid->columns > 0 ? grid->columns : kTileColumns;
        // With 6 columns, tile 8 leads to 9, 7, 2 or 14 for right, left, up and down.
        const int steps[4] = {1, -1, -columns, columns};
        const int next = tile_ + steps[d];
        // Tiles count from 1, hence the minus one. With 6 columns, 6 to 7 compares row 0 with row
        // 1, so Right stops at the row's end.
        const bool sameRow = (next - 1) / columns == (tile_ - 1) / columns;
        SceneObject* nextTile = find("Level (" + std::to_string(next) + ")");
        // A collection of fewer than 150 levels hides the tiles past its last.
        if (next >= 1 && next <= 150 && (d >= 2 || sameRow) && nextTile && nextTile->activeSelf()) tile_ = next;
    } else if (enter) {
        start.PlayClickSound();
        if (page == 1) {
            start.GoToSelectLevel(pack_);
        } else if (SceneObject* tile = find("Level (" + std::to_string(tile_) + ")")) {
            if (auto* starter = tile->getComponent<StartLevel>()) starter->startLevel();
        }
        return;
    }
    placeRing(page);
}

// Measures from card centre to card centre and takes the lowest score among the cards lying in the
// pressed direction. Cards that cannot be found are skipped.
int StartKeys::nearestPack(int d) const {
    auto centre = [](int p) -> std::optional<Vec2> {
        SceneObject* card = find("Pack" + std::to_string(p) + "Card");
        if (!card) return std::nullopt;
        const Rect r = card->getComponent<RectTransform>()->screenRect();
        return Vec2(r.x + r.width / 2, r.y + r.height / 2);
    };
    RectTransform::layoutAll();
    const std::optional<Vec2> from = centre(pack_);
    if (!from) return pack_;
    int best = pack_;
    float bestScore = 0;
    for (int p = 1; p <= 6; ++p) {
        const std::optional<Vec2> to = centre(p);
        if (p == pack_ || !to) continue;
        const Vec2 delta = *to - *from;
        const float along = d == 0 ? delta.x : d == 1 ? -delta.x : d == 2 ? delta.y : -delta.y;
        const float across = std::fabs(d <= 1 ? delta.y : delta.x);
        // Cards level with the ringed one or behind it do not count as lying that way.
        if (along <= 1) continue;
        // Sideways distance weighs double: for Right, a card 300 away and level scores 300, while
        // one 200 away and 100 off scores 400 and loses.
        const float score = along + 2 * across;
        // While best is still pack_ no candidate has been found, so the initial score of 0 is not
        // compared. On a tie the lower pack number stays.
        if (best == pack_ || score < bestScore) best = p, bestScore = score;
    }
    return best;
}

void StartKeys::placeRing(int page) {
    SceneObject* target = find(page == 1 ? "Pack" + std::to_string(pack_) + "Card" : "Level (" + std::to_string(tile_) + ")");
    if (!ring || !target) return;
    // Last among the target's children, so it is drawn over them.
    ring->setParent(target, false);
    ring->setActive(true);
    if (page == 2) ensureVisible_ = 2;  // after the grid's own arrow scroll of this frame
}

void StartKeys::scrollToTile() {
    SceneObject* view = find("LevelScroll");
    SceneObject* tile = find("Level (" + std::to_string(tile_) + ")");
    if (!view || !tile) return;
    auto* scroll = view->getComponent<UIScrollRect>();
    RectTransform::layoutAll();
    const Rect v = view->getComponent<RectTransform>()->screenRect();
    const Rect t = tile->getComponent<RectTransform>()->screenRect();
    if (!scroll || t.height <= 0) return;
    // Turns screen distances into canvas units: a tile 88 high on screen gives 2, so a gap of 30
    // scrolls by 60. The height test above keeps this from dividing by zero.
    const float canvasPerPixel = kTileHeight / t.height;
    // Screen y grows upwards here, so a smaller y means the tile sticks out below the view.
    if (t.y < v.y)
        scroll->scrollBy(Vec2(0, (v.y - t.y) * canvasPerPixel));
    else if (t.yMax() > v.yMax())
        scroll->scrollBy(Vec2(0, -(t.yMax() - v.yMax()) * canvasPerPixel));
}
