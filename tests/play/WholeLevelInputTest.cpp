// Whole shipped levels played through a real SDL window by one kind of input alone, from the title page
// on: the mouse (clicks and drags) and the gamepad (controller events). Every input is an SDL event
// pushed onto SDL's own queue, which the engine reads as it reads a player's. The window is on the X
// display when one is named (the e2e run puts it under Xvfb), else on SDL's dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ads/LocalAdPresenter.h"
#include "ui/Widgets.h"

#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "Engine.h"
#include "TestSupport.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "play/MovePlanner.h"
#include "play/PlayPointer.h"
#include "play/UI_Level.h"
#include "render/Camera.h"
#include "render/Screen.h"
#include "ui/RectTransform.h"

namespace {

using cw::Vec2;
using cw::play::PlayGrid;

class WindowedGame {
  public:
    WindowedGame() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
        // No adverts: nothing covers the pages or takes the clicks. No sound device either.
        setenv("CRATEWISE_ADS_FILL_RATE", "0", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        cw::log::setStderrEnabled(false);
        cw::EngineConfig c;
        c.headless = false;
        c.virtualClock = true;
        c.persistentDir = data_.str();
        c.seed = 12345;
        c.windowWidth = 1280;
        c.windowHeight = 720;
        engine_ = std::make_unique<cw::Engine>(c);
        for (Uint32 id = 1; id < 16 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    }
    ~WindowedGame() { unsetenv("CRATEWISE_ADS_FILL_RATE"); }

    cw::Engine& engine() { return *engine_; }
    SDL_Window* window() const { return window_; }
    bool runUntil(const std::function<bool()>& done, int frames = 2000) { return engine_->runUntil(done, frames); }

    // ---- SDL events ----
    /// Window pixel of a screen point (output pixels, origin bottom-left).
    SDL_Point windowPixel(Vec2 screen) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = static_cast<float>(ww) / std::max(1, cw::Screen::width());
        const float sy = static_cast<float>(wh) / std::max(1, cw::Screen::height());
        return {static_cast<int>(screen.x * sx), static_cast<int>((cw::Screen::height() - screen.y) * sy)};
    }
    void mouseMove(Vec2 screen) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        const SDL_Point p = windowPixel(screen);
        e.motion.x = p.x;
        e.motion.y = p.y;
        SDL_PushEvent(&e);
    }
    void mouseButton(bool down, Vec2 screen) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        const SDL_Point p = windowPixel(screen);
        e.button.x = p.x;
        e.button.y = p.y;
        SDL_PushEvent(&e);
    }
    /// Press, a few frames of travel to `to`, release there (a click when `to` is `from`).
    void press(Vec2 from, Vec2 to) {
        mouseMove(from);
        mouseButton(true, from);
        engine_->frame();
        for (int i = 1; i <= 4; ++i) {
            mouseMove(from + (to - from) * (static_cast<float>(i) / 4));
            engine_->frame();
        }
        mouseButton(false, to);
        engine_->frame();
    }
    /// A click on the middle of a screen element.
    bool clickElement(const std::string& name) {
        cw::SceneObject* o = cw::find(name);
        if (!o) return false;
        cw::RectTransform::layoutAll();
        const cw::Rect r = o->getComponent<cw::RectTransform>()->screenRect();
        const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
        press(centre, centre);
        return true;
    }
    void padButton(SDL_GameControllerButton button) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.which = 0;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
            engine_->frame();
        }
    }

    // ---- the play scene ----
    static LevelControl& lc() { return *LevelControl::control; }
    static bool built() { return LevelControl::control && lc().IsGameMode && !lc().lockControlPad; }
    static bool resting() {
        return LevelMove::Instance && LevelMove::Instance->settled() && !LevelMove::Instance->stepsPending();
    }
    static bool completedShown() {
        UI_Level* d = UI_Level::control.get();
        return d && d->Msg_LevelCompleted && d->Msg_LevelCompleted->gameObject()->activeInHierarchy();
    }
    /// Screen point of a board cell's centre.
    static Vec2 screenOf(const PlayGrid& g, int cell) {
        const cw::Vec3 p = cw::Camera::main()->worldToScreenPoint(PlayPointer::cellCentre(g.col(cell), g.row(cell)));
        return Vec2(p.x, p.y);
    }

  private:
    cwtest::TempDir data_;
    std::unique_ptr<cw::Engine> engine_;
    SDL_Window* window_ = nullptr;
};

// The pad order of the directions: right, left, up, down; -1 for a letter that is no step.
int directionOf(char c) {
    const auto step = cw::puzzle::stepOfLetter(c);
    if (!step) return -1;
    switch (step->direction) {
        case cw::puzzle::Direction::Right: return 0;
        case cw::puzzle::Direction::Left: return 1;
        case cw::puzzle::Direction::Up: return 2;
        case cw::puzzle::Direction::Down: return 3;
    }
    return -1;
}

/// A solution as pointer actions: before each run of pushes of one box in one direction, a click on
/// the cell the worker pushes from, then a drag of the box to where the run leaves it. `after` is the
/// worker's cell once the action is done.
struct PointerAction {
    int from, to;  // cells; the same for a click
    int after;
};

std::vector<PointerAction> pointerActions(PlayGrid g, const std::string& solution) {
    std::vector<PointerAction> actions;
    int lastDirection = -1, lastBoxCell = -1;
    for (char c : solution) {
        const int d = directionOf(c);
        if (d < 0) continue;
        const cw::puzzle::Direction dir = cw::puzzle::stepOfLetter(c)->direction;
        const int next = g.neighbour(g.worker, dir);
        if (next < 0) return {};
        if (!g.box[next]) {
            g.worker = next;
            lastDirection = -1;
            continue;
        }
        const int beyond = g.neighbour(next, dir);
        if (d == lastDirection && next == lastBoxCell) {
            actions.back().to = beyond;  // the run goes on
        } else {
            actions.push_back({g.worker, g.worker, g.worker});
            actions.push_back({next, beyond, next});
        }
        g.box[next] = 0;
        g.box[beyond] = 1;
        g.worker = next;
        actions.back().after = next;
        lastDirection = d;
        lastBoxCell = beyond;
    }
    return actions;
}

TEST(WholeLevelByOneInput, TheMouseAloneFromTheTitlePageThroughLevelOneToTheNext) {
    WindowedGame g;
    ASSERT_NE(g.window(), nullptr) << "no window: " << SDL_GetError();

    // Title, pack, level tile: each page by its button.
    g.engine().loadScene("Start");
    ASSERT_TRUE(g.runUntil([] { return cw::find("StartButton") != nullptr; }));
    g.engine().runFor(0.5);
    ASSERT_TRUE(g.clickElement("StartButton"));
    ASSERT_TRUE(g.runUntil([] { return cw::find("Pack1Card") != nullptr; }));
    ASSERT_TRUE(g.clickElement("Pack1Card"));
    ASSERT_TRUE(g.runUntil([] { return cw::find("Level (1)") != nullptr; }));
    g.engine().runFor(0.5);
    ASSERT_TRUE(g.clickElement("Level (1)"));
    ASSERT_TRUE(g.runUntil(WindowedGame::built, 3000)) << "level 1 never opened";
    ASSERT_EQ(WindowedGame::lc().currentLevel, 1);

    const std::optional<PlayGrid> start = PlayPointer::boardNow();
    ASSERT_TRUE(start);
    const std::vector<PointerAction> actions = pointerActions(*start, WindowedGame::lc().CurrentLevelSolution);
    ASSERT_FALSE(actions.empty());
    int drags = 0;
    for (const PointerAction& a : actions) {
        const PlayGrid now = *PlayPointer::boardNow();
        if (a.from == a.to && now.worker == a.from) continue;  // already there
        drags += a.from != a.to;
        g.press(WindowedGame::screenOf(now, a.from), WindowedGame::screenOf(now, a.to));
        ASSERT_TRUE(g.runUntil(WindowedGame::resting)) << "a planned walk or push never ended";
        ASSERT_EQ(PlayPointer::boardNow()->worker, a.after)
            << "after " << (a.from == a.to ? "a click" : "a drag") << ": " << WindowedGame::lc().StepsHistory;
    }
    EXPECT_GT(drags, 1);
    ASSERT_TRUE(g.runUntil(WindowedGame::completedShown, 600)) << "level 1 is not completed";
    EXPECT_GT(WindowedGame::lc().levelBestSteps2[0], 0);

    // Next, by its button on the completed panel.
    ASSERT_TRUE(g.clickElement("ButtonNext"));
    ASSERT_TRUE(g.runUntil([] { return WindowedGame::built() && WindowedGame::lc().currentLevel == 2; }, 3000));
}

TEST(WholeLevelByOneInput, TheGamepadAloneFromTheTitlePageThroughLevelOneToTheNextAndBack) {
    WindowedGame g;
    ASSERT_NE(g.window(), nullptr) << "no window: " << SDL_GetError();
    // Title, pack 1, level 1: A opens, the d-pad shows and moves the ring, A takes what it rings.
    g.engine().loadScene("Start");
    ASSERT_TRUE(g.runUntil([] { return cw::find("StartButton") != nullptr; }));
    g.engine().runFor(0.5);
    for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A}) {
        g.padButton(b);
        g.engine().runFor(0.2);
    }
    ASSERT_TRUE(g.runUntil([] { return cw::find("Level (1)") != nullptr; }));
    g.engine().runFor(0.5);
    g.padButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    g.padButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(g.runUntil(WindowedGame::built, 3000)) << "level 1 never opened";
    ASSERT_EQ(WindowedGame::lc().currentLevel, 1);

    const std::string solution = WindowedGame::lc().CurrentLevelSolution;
    ASSERT_FALSE(solution.empty());
    const SDL_GameControllerButton dpad[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                             SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const int d = directionOf(solution[i]);
        if (d < 0) continue;
        g.padButton(dpad[d]);
        ASSERT_TRUE(g.runUntil(WindowedGame::resting));
        if (i == 3) {
            // B takes the step back, Y plays it again.
            const std::string before = WindowedGame::lc().StepsHistory;
            g.padButton(SDL_CONTROLLER_BUTTON_B);
            ASSERT_TRUE(g.runUntil(WindowedGame::resting));
            EXPECT_EQ(WindowedGame::lc().StepsHistory, before.substr(0, before.size() - 1));
            g.padButton(SDL_CONTROLLER_BUTTON_Y);
            ASSERT_TRUE(g.runUntil(WindowedGame::resting));
            EXPECT_EQ(WindowedGame::lc().StepsHistory, before);
        }
    }
    ASSERT_TRUE(g.runUntil(WindowedGame::completedShown, 600)) << "level 1 is not completed";
    EXPECT_EQ(WindowedGame::lc().levelBestSteps2[0], static_cast<int>(solution.size()));

    g.padButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(g.runUntil([] { return WindowedGame::built() && WindowedGame::lc().currentLevel == 2; }, 3000));
    // Next shows an interstitial; no key reaches the level under it, so its close button goes first.
    if (cw::ads::LocalAdPresenter::cardShowing())
        if (auto* presenter = cw::findObjectOfType<cw::ads::LocalAdPresenter>())
            presenter->closeButton()->onClick.invoke();
    ASSERT_TRUE(g.runUntil([] { return !cw::ads::LocalAdPresenter::cardShowing(); }, 600));
    g.padButton(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(g.runUntil([] { return !LevelControl::control && StartControl::control; }, 600))
        << "Start leaves for the menu";
}

}  // namespace
