#pragma once
// The real play scene "Game" in a headless engine, over small pack texts written to a temporary
// resource directory.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Engine.h"
#include "TestSupport.h"
#include "anim/Animator.h"
#include "frontend/Settings.h"
#include "input/Input.h"
#include "play/LevelControl.h"
#include "play/LevelMove.h"
#include "render/Renderer.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace glm {
template <length_t L, typename T, qualifier Q>
void PrintTo(const vec<L, T, Q>& v, std::ostream* os) {
    *os << "(";
    for (length_t i = 0; i < L; ++i) *os << (i ? ", " : "") << v[i];
    *os << ")";
}
}  // namespace glm

namespace playtest {

/// Positions after a glide: the rest test leaves them within 0.00001 of the cell centre.
inline ::testing::AssertionResult near(const cw::Vec3& a, const cw::Vec3& b) {
    if (glm::length(a - b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " is not at " << ::testing::PrintToString(b);
}

struct FixtureLevel {
    int number;
    std::vector<std::string> rows;
    std::string solution = "r";
};

/// Pack texts in the levels' own format: header, title, map, empty line, author, empty line, solution.
inline std::string packText(const std::vector<FixtureLevel>& levels) {
    std::string text;
    for (const FixtureLevel& l : levels) {
        text += "Level " + std::to_string(l.number) + "\n'Fixture'\n";
        for (const std::string& row : l.rows) text += row + "\n";
        text += "\nAuthor: Test\n\n" + l.solution + "\n\n";
    }
    return text;
}

/// The text of the active object `object`, or of its child `child`; "<none>" when there is none.
inline std::string textOf(const std::string& object, const char* child = nullptr) {
    cw::SceneObject* o = cw::find(object);
    if (o && child) o = o->findChild(child);
    auto* t = o ? o->getComponent<cw::UIText>() : nullptr;
    return t ? t->text : "<none>";
}

class PlayScene {
  public:
    /// Writes the levels into the pack texts that hold their numbers.
    explicit PlayScene(const std::vector<FixtureLevel>& levels, double frameSeconds = 1.0 / 60.0,
                       cw::EngineConfig config = {}) {
        std::map<std::string, std::vector<FixtureLevel>> packs;
        for (const FixtureLevel& l : levels) packs[packName(l.number)].push_back(l);
        for (auto& [name, list] : packs) std::ofstream(packs_.path() / (name + ".txt")) << packText(list);
        config.resourceDirs.push_back(packs_.str());
        config.fixedDelta = frameSeconds;
        config.render = false;
        h_ = std::make_unique<cwtest::HeadlessEngine>(config);
    }

    /// Creates the run's settings (sound off unless asked), opens "Game" at `level` and waits for the build.
    void start(int level, bool sound = false) {
        auto* settings = engine().persistentScene().createObject("Settings")->addComponent<Settings>();
        settings->SelectedLevel = level;
        settings->IsSoundEnable = sound;
        engine().loadScene("Game");
        waitForBuild();
    }
    void waitForBuild() {
        ASSERT_TRUE(engine().runUntil([&] { return lc().IsGameMode && !lc().lockControlPad; }, 1000))
            << "the level was never built";
    }

    cw::Engine& engine() { return h_->engine; }
    cw::log::Capture& log() { return h_->log; }
    std::string dataDir() const { return h_->dataDir.str(); }
    LevelControl& lc() { return *LevelControl::control; }
    LevelMove& worker() { return *LevelMove::Instance; }
    cw::Animator& animator() { return *worker().gameObject()->getComponent<cw::Animator>(); }
    int facing() { return animator().getInteger("Position"); }

    cw::Vec3 workerPosition() { return worker().gameObject()->position(); }
    /// World centre of a map cell of the current level.
    cw::Vec3 cell(int row, int col) {
        return cw::Vec3(lc().StartPositionX + 2 * col, lc().StartPositionZ - 2 * row, 0);
    }
    cw::SceneObject* object(const std::string& name) { return cw::find(name); }
    int order(const std::string& name) {
        return object(name)->getComponent<cw::SpriteRenderer>()->sortingOrder;
    }

    bool settled() { return worker().settled(); }
    /// Runs frames until the worker and the pushed box stand still.
    void settle() {
        ASSERT_TRUE(engine().runUntil([&] { return settled(); }, 1000));
    }
    /// Takes one step by its solution letter and lets it glide to its end.
    void go(char letter) {
        switch (letter) {
            case 'r':
            case 'R':
                worker().GoRight();
                break;
            case 'l':
            case 'L':
                worker().GoLeft();
                break;
            case 'u':
            case 'U':
                worker().GoUp();
                break;
            case 'd':
            case 'D':
                worker().GoDown();
                break;
            default:
                FAIL() << "no step letter: " << letter;
        }
        settle();
    }
    void play(const std::string& letters) {
        for (char c : letters) go(c);
    }
    /// Runs `fn` inside the next frame, where buttons, keys and tasks call the game.
    void duringFrame(std::function<void()> fn) {
        struct Once : cw::ComponentOf<Once> {
            std::function<void()> fn;
            void onFrame() override {
                if (fn) std::exchange(fn, nullptr)();
                cw::destroy(gameObject());
            }
        };
        engine().activeScene().createObject("test call")->addComponent<Once>()->fn = std::move(fn);
        engine().frame();
        engine().frame();
    }
    /// A mouse click on the middle of a screen element: pressed in one frame, released in the next.
    void click(const std::string& name) {
        cw::RectTransform::layoutAll();
        const cw::Rect r = object(name)->getComponent<cw::RectTransform>()->screenRect();
        const cw::Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
        cw::Input::injectMouseButton(0, true, centre);
        engine().frame();
        cw::Input::injectMouseButton(0, false, centre);
        engine().frame();
    }
    /// A key tap: down in the next frame, up in the one after (both frames run).
    void tap(cw::Key key) {
        cw::Input::injectKeyPress(key);
        engine().frame();
        engine().frame();
    }

  private:
    static std::string packName(int level) {
        static const char* const names[] = {"Entrance", "Easy", "Medium", "Hard", "Extreme"};
        return names[(level - 1) / 150];
    }
    cwtest::TempDir packs_;
    std::unique_ptr<cwtest::HeadlessEngine> h_;
};

}  // namespace playtest
