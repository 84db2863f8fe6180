// The "LinePlayer" scene: start-up, touches through the hit test, the segment objects with their colour
// tags, the labels, the solved panel, the level operations and the mends for missing levels.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine.h"
#include "TestSupport.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "input/Input.h"
#include "linepuzzle/CreateLevels.h"
#include "linepuzzle/LineRules.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

cw::EngineConfig screen(int w, int h, const std::string& resources = "") {
    cw::EngineConfig c = cwtest::screenConfig(w, h);
    if (!resources.empty()) c.resourceDirs.push_back(resources);
    return c;
}

// The board of level 1 in a pack of the test's own, so the cases hold whatever the shipped pack holds:
//   #####      A: 17-22-23      C: 20-15-10-5-0-1-2-3-4-9-14-19-24
//   ###B#      B: 8-7-6-11-16-21
//   ##D##      D: 12-13-18
//   ##AD#
//   CB#AC
const std::vector<int32_t> kLineB = {8, 7, 6, 11, 16, 21};
const std::vector<int32_t> kLineA = {17, 22, 23};
const std::vector<int32_t> kLineD = {12, 13, 18};
const std::vector<int32_t> kLineC = {20, 15, 10, 5, 0, 1, 2, 3, 4, 9, 14, 19, 24};

/// A resource directory whose "LinkLevels" holds that board as level 1.
struct TestPack {
    cwtest::TempDir dir;
    TestPack() {
        std::ofstream(dir.path() / "LinkLevels.txt")
            << "Level 1\n5 x 5\n#####\n###B#\n##D##\n##AD#\nCB#AC\n\nSolution\nccccccbbBccbDdccbADcCBaAC\n\n";
    }
};

struct LinePlayer : cwtest::HeadlessEngine {
    /// `level` 0 and below opens the scene with no settings object at all.
    explicit LinePlayer(int level = 1, int w = 1080, int h = 1920, const std::string& resources = "")
        : HeadlessEngine(screen(w, h, resources)) {
        if (level > 0)
            engine.persistentScene().createObject("Settings")->addComponent<Settings>()->SelectedLevel =
                level;
        engine.loadScene("LinePlayer");
        engine.frame();
    }
    CreateLevels& ctl() { return *CreateLevels::control.get(); }
    static std::string text(const Ref<UIText>& t) { return t ? t->text : "<none>"; }
    bool solvedPanelShown() { return ctl().LevelCompleted->gameObject()->activeSelf(); }
    int w() { return *engine.config().device.screenWidth; }
    int h() { return *engine.config().device.screenHeight; }
    /// Screen pixel (origin bottom-left) of a world point.
    Vec2 pixel(float x, float y) {
        const float unit = static_cast<float>(h()) / (2 * ctl().cam->orthographicSize);
        return {w() / 2.0f + x * unit, h() / 2.0f + y * unit};
    }
    Vec2 pixel(int cell) {
        const auto p = linepuzzle::cellPosition(cell, ctl().Dimension);
        return pixel(p.x, p.y);
    }
    /// Press on the first cell, a little movement inside it, one move per cell, release on the last.
    void drag(const std::vector<int32_t>& cells) {
        Input::injectMouseButton(0, true, pixel(cells.front()));
        engine.frame();
        for (int32_t c : cells) {
            Input::injectMouseMove(pixel(c) + Vec2(2, 1));
            engine.frame();
        }
        Input::injectMouseButton(0, false, pixel(cells.back()));
        engine.frame();
    }
    std::string segments() {
        std::string out;
        for (SceneObject* o : ctl().segmentObjects())
            out += (out.empty() ? "" : " ") + o->name + ":" + o->tag;
        return out;
    }
};

}  // namespace

TEST(LinePlayerScene, StartUpBuildsTheChosenLevel) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    EXPECT_EQ(s.text(s.ctl().Titletext), "Level 1");
    EXPECT_EQ(s.text(s.ctl().Dimensiontext), "5x5");
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:0/4     moves: 0");
    EXPECT_EQ(s.ctl().SquareCount, 25);
    EXPECT_EQ(linepuzzle::fromCells(s.ctl().GameData), "########B###D####AD#CB#AC");
    EXPECT_EQ(s.ctl().CurrentLevelSolution, "ccccccbbBccbDdccbADcCBaAC");
    EXPECT_NEAR(s.ctl().cam->orthographicSize, 4.4444f, 1e-3);  // 5 x 1920 / 2160
    EXPECT_FALSE(s.solvedPanelShown());
    Scene& scene = s.scene();
    ASSERT_TRUE(scene.find("S8") && scene.find("D8"));
    EXPECT_TRUE(scene.find("S0") && !scene.find("D0"));
    const Vec3 first = scene.find("S0")->position(), last = scene.find("S24")->position();
    EXPECT_EQ(first, Vec3(-2, 2, -5));
    EXPECT_EQ(last, Vec3(2, -2, -5));
}

TEST(LinePlayerScene, ASecondControllerRemovesItself) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    SceneObject* extra = s.scene().createObject("SecondPlayer");
    auto* second = extra->addComponent<CreateLevels>();
    second->Square = s.ctl().Square;
    s.engine.frame();
    s.engine.frame();
    EXPECT_EQ(s.scene().find("SecondPlayer"), nullptr);
    EXPECT_EQ(s.ctl().SquareCount, 25) << "the first controller keeps its board";
    EXPECT_EQ(s.scene().findWithTag("square").size(), 25u) << "and no second board is built";
}

TEST(LinePlayerScene, DragsDrawTaggedSegmentsAndCountMoves) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    s.drag(kLineB);
    EXPECT_EQ(s.segments(), "Line8-7:red Line7-6:red Line6-11:red Line11-16:red Line16-21:red");
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:1/4     moves: 1");
    EXPECT_EQ(s.text(s.ctl().checkCompltetdtext), "1");
    // A horizontal piece lies midway between its cells; a vertical one is turned a quarter turn.
    SceneObject* across = s.scene().find("Line8-7");
    SceneObject* down = s.scene().find("Line6-11");
    EXPECT_EQ(across->position(), Vec3(0.5f, 1, 0));
    EXPECT_NEAR(across->eulerAngles().z, 0, 1e-3);
    EXPECT_EQ(down->position(), Vec3(-1, 0.5f, 0));
    EXPECT_NEAR(down->eulerAngles().z, 90, 1e-3);

    // Pressing the endpoint again erases the line, objects included.
    Input::injectMouseButton(0, true, s.pixel(21));
    s.engine.frame();
    Input::injectMouseButton(0, false, s.pixel(21));
    s.engine.frame();
    EXPECT_EQ(s.segments(), "");
    EXPECT_EQ(s.scene().find("Line8-7"), nullptr);
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:0/4     moves: 1");
}

TEST(LinePlayerScene, LastJoiningReleaseOpensTheSolvedPanel) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    for (const auto* line : {&kLineB, &kLineA, &kLineD}) s.drag(*line);
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:3/4     moves: 3");
    EXPECT_FALSE(s.solvedPanelShown());
    s.drag(kLineC);
    EXPECT_TRUE(s.solvedPanelShown());
    EXPECT_EQ(s.text(s.ctl().Linestext), "lines:4/4     moves: 4") << "the counter shows the solved counts";
    EXPECT_EQ(s.ctl().Moves, 4);
    EXPECT_EQ(linepuzzle::fromCells(s.ctl().GameData), s.ctl().CurrentLevelSolution);
}

TEST(LinePlayerScene, TouchesOutsideTheBoard) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    // On empty space above the board in the column of cell 3: the ray goes down onto the top cell.
    Input::injectMouseButton(0, true, s.pixel(1, 2.8f));
    s.engine.frame();
    EXPECT_EQ(s.ctl().OriginalNumber, 3);
    Input::injectMouseButton(0, false, s.pixel(1, 2.8f));
    s.engine.frame();
    // Beside the board nothing is hit.
    Input::injectMouseButton(0, true, s.pixel(3.5f, 0));
    s.engine.frame();
    EXPECT_EQ(s.ctl().OriginalNumber, 3);
    Input::injectMouseButton(0, false, s.pixel(3.5f, 0));
    s.engine.frame();
}

// A press on a label or button over the column of a covered cell goes to the control: the line that
// runs through the top row stays whole (the downward ray would have cut it there).
TEST(LinePlayerScene, APressOnAControlNeverReachesTheBoard) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    s.drag(kLineC);
    const std::string drawn = linepuzzle::fromCells(s.ctl().GameData);
    const size_t segments = s.ctl().segmentObjects().size();
    ASSERT_EQ(s.ctl().Moves, 1);
    for (const Ref<UIText>* label : {&s.ctl().Titletext, &s.ctl().Linestext, &s.ctl().Dimensiontext}) {
        const Rect r = (*label)->gameObject()->getComponent<RectTransform>()->screenRect();
        const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        Input::injectMouseButton(0, true, at);
        s.engine.frame();
        Input::injectMouseMove(at + Vec2(0, -400));
        s.engine.frame();
        Input::injectMouseButton(0, false, at + Vec2(0, -400));
        s.engine.frame();
        EXPECT_EQ(linepuzzle::fromCells(s.ctl().GameData), drawn) << (*label)->gameObject()->name;
        EXPECT_EQ(s.ctl().segmentObjects().size(), segments);
    }
    EXPECT_EQ(s.ctl().Moves, 1);
}

TEST(LinePlayerScene, CancelledTouchEndsItsDragAndASecondFingerIsIgnored) {
    TestPack pack;
    LinePlayer s(1, 1080, 1920, pack.dir.str());
    Input::injectTouch(0, TouchPhase::Began, s.pixel(8));
    s.engine.frame();
    Input::injectTouch(0, TouchPhase::Moved, s.pixel(8) + Vec2(1, 1));
    s.engine.frame();
    Input::injectTouch(0, TouchPhase::Moved, s.pixel(7));
    s.engine.frame();
    // A second finger on another cell neither draws nor ends the drag.
    Input::injectTouch(1, TouchPhase::Began, s.pixel(20));
    s.engine.frame();
    Input::injectTouch(1, TouchPhase::Moved, s.pixel(15));
    s.engine.frame();
    Input::injectTouch(1, TouchPhase::Ended, s.pixel(15));
    s.engine.frame();
    EXPECT_EQ(s.segments(), "Line8-7:red");
    EXPECT_TRUE(s.ctl().startObject && s.ctl().endObject);
    Input::injectTouch(0, TouchPhase::Cancelled, s.pixel(7));
    s.engine.frame();
    EXPECT_FALSE(s.ctl().startObject || s.ctl().endObject);
    // The next touch, begun on an empty cell, does not carry the old drag on into cell 6.
    Input::injectTouch(0, TouchPhase::Began, s.pixel(1));
    s.engine.frame();
    Input::injectTouch(0, TouchPhase::Moved, s.pixel(6));
    s.engine.frame();
    EXPECT_EQ(s.segments(), "Line8-7:red");
    EXPECT_EQ(linepuzzle::fromCells(s.ctl().GameData).substr(5, 4), "##bB");
}

TEST(LinePlayerScene, NextAndPreviousStayWithinTheLevels) {
    struct Case {
        int from;
        void (CreateLevels::*op)();
        int to;
    } cases[] = {{1, &CreateLevels::NextLevel, 2},
                 {50, &CreateLevels::NextLevel, 50},
                 {1, &CreateLevels::PreviousLevel, 1},
                 {50, &CreateLevels::PreviousLevel, 49},
                 {7, &CreateLevels::Restart, 7}};
    for (const auto& c : cases) {
        LinePlayer s(c.from);
        s.drag(kLineB);
        const uint64_t before = s.ctl().gameObject()->id();
        (s.ctl().*c.op)();
        s.engine.frame();
        s.engine.frame();
        EXPECT_NE(s.ctl().gameObject()->id(), before) << "a new scene load";
        EXPECT_EQ(Settings::control->SelectedLevel, c.to);
        EXPECT_EQ(s.text(s.ctl().Titletext), "Level " + std::to_string(c.to));
        EXPECT_EQ(s.ctl().Moves, 0);
        EXPECT_TRUE(s.ctl().segmentObjects().empty());
    }
}

TEST(LinePlayerScene, LevelNumberFallsBackWithinTheLevels) {
    struct Case {
        int selected;  // 0 and below: no settings object
        const char* title;
        const char* size;
    } cases[] = {{-1, "Level 1", "5x5"}, {0 + 100, "Level 50", "9x9"}, {49, "Level 49", "9x9"}};
    for (const auto& c : cases) {
        LinePlayer s(c.selected);
        EXPECT_EQ(s.text(s.ctl().Titletext), c.title);
        EXPECT_EQ(s.text(s.ctl().Dimensiontext), c.size);
    }
    // SelectedLevel 0 reads level 1 and is kept at 1 from then on.
    cwtest::HeadlessEngine e(screen(1080, 1920));
    auto* settings = e.engine.persistentScene().createObject("Settings")->addComponent<Settings>();
    settings->SelectedLevel = 0;
    e.engine.loadScene("LinePlayer");
    e.engine.frame();
    EXPECT_EQ(settings->SelectedLevel, 1);
    EXPECT_EQ(CreateLevels::control->Dimension, 5);
}

TEST(LinePlayerScene, LevelsWithoutCellsLeaveTheCameraAndOpenNoPanel) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
        bool startUpGoesOn;
    } cases[] = {
        {"no header", "Level 2\nx\nA#A\n\n\nAaA\n\n", "has no cells", true},
        {"runs off the end", "Level 1\nx\nA#A\nB#B", "runs off the end", false},
    };
    for (const auto& c : cases) {
        cwtest::TempDir dir;
        std::ofstream(dir.path() / "LinkLevels.txt") << c.text;
        LinePlayer s(1, 1080, 1920, dir.str());
        EXPECT_TRUE(s.log.contains(c.logged)) << c.name;
        EXPECT_EQ(s.ctl().SquareCount, 0) << c.name;
        const Camera* camera = s.scene().find("Main Camera")->getComponent<Camera>();
        EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f) << c.name << ": the scene's camera size stays";
        EXPECT_FALSE(s.solvedPanelShown()) << c.name;
        EXPECT_EQ(s.text(s.ctl().Titletext), "Level 1") << c.name;
        EXPECT_EQ(s.text(s.ctl().Dimensiontext), c.startUpGoesOn ? "0x0" : "") << c.name;
        // A release with no board stops at once and leaves everything as it is.
        Input::injectMouseButton(0, true, {10, 10});
        s.engine.frame();
        Input::injectMouseButton(0, false, {10, 10});
        s.engine.frame();
        EXPECT_FALSE(s.solvedPanelShown()) << c.name;
    }
}

TEST(LinePlayerScene, WideScreenFitsTheBoardInItsHeight) {
    LinePlayer s(41, 1920, 1080);
    // The width fit (9 x 1080 / 3840) would show only 2.5 of the 9 rows.
    EXPECT_FLOAT_EQ(s.ctl().cam->orthographicSize, 9.0f / (2 * 0.8f));
    s.drag({0, 1});
    EXPECT_EQ(s.ctl().OriginalNumber, 0);
}

// Every shipped level played by mouse: each line of the stored solution dragged along its path, the
// solved panel on the last release, then the next level.
TEST(LinePlayerScene, EveryShippedLevelPlaysByMouse) {
    LinePlayer s(1);
    for (int level = 1; level <= CreateLevels::kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(Settings::control->SelectedLevel, level);
        const auto paths = linepuzzle::solvedPaths(s.ctl().CurrentLevelSolution);
        ASSERT_FALSE(paths.empty());
        for (const auto& path : paths) {
            EXPECT_FALSE(s.solvedPanelShown());
            s.drag(path);
        }
        EXPECT_TRUE(s.solvedPanelShown());
        EXPECT_EQ(s.ctl().Moves, static_cast<int32_t>(paths.size()));
        s.ctl().NextLevel();
        s.engine.frame();
    }
    EXPECT_EQ(Settings::control->SelectedLevel, CreateLevels::kLastLevel);
}

TEST(LinePlayerScene, TheSolvedPanelTakesEnterAndEscapeBeforeTheDeveloperKeys) {
    LinePlayer s(1);
    s.ctl().LevelCompleted->Open();
    Input::injectKeyPress(Key::Escape);
    s.engine.run(2);
    EXPECT_FALSE(s.solvedPanelShown());
    EXPECT_FALSE(s.engine.quitRequested()) << "Escape closed the panel only";
    s.ctl().LevelCompleted->Open();
    Input::injectKeyPress(Key::Enter);
    s.engine.run(2);
    EXPECT_EQ(Settings::control->SelectedLevel, 2) << "Enter is next";
    Input::injectKeyPress(Key::Escape);
    s.engine.run(2);
    EXPECT_TRUE(s.engine.quitRequested()) << "with no panel open, Escape still ends the developer scene";
}
