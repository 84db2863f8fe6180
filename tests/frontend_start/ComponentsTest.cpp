// The small front-end components: the tile number label, the wording label, the alternative level
// chooser, the random picture, the box texture mapping and the active-toggle lookup.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Engine.h"
#include "TestSupport.h"
#include "frontend/RandomSprite.h"
#include "frontend/SelectLevel.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/UVMapping.h"
#include "frontend/Wording.h"
#include "frontend/featureImageWording.h"
#include "frontend/setLevelNumber.h"
#include "frontend/toggleGroup.h"
#include "play/LevelControl.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

// Exercises the small start-page components one at a time, on scenes put together by hand in a
// HeadlessEngine. Components that act as soon as their object is switched on are added to an
// inactive object, given their data and then activated, so the result can be read without running
// a frame. The level chooser and the toggles sit on active objects and get one frame before they
// are checked. The Settings object made here carries the selected pack, and SelectLevel later
// writes the chosen level into it.
Settings* makeSettings(Scene& scene, int pack) {
    auto* s = scene.createObject("Settings")->addComponent<Settings>();
    s->SelectedPack = pack;
    return s;
}

/// A tile whose child "number" reads "keep" until the label writes it.
UIText* tileWithNumber(Scene& scene, const std::string& name) {
    // The tile stays inactive while it is put together, so the label does its work only at the
    // final setActive(true), when the tile's name, the child "number" and its "keep" text are all
    // in place.
    SceneObject* tile = scene.createObject(name);
    tile->setActive(false);
    UIText* number = scene.createObject("number", tile)->addComponent<UIText>();
    number->text = "keep";
    tile->addComponent<setLevelNumber>();
    tile->setActive(true);
    return number;
}

TEST(setLevelNumber, WritesTheTileNumberOnlyInPackOne) {
    {
        // The block ends this engine before the loop below creates its own, so two engines and
        // their Settings never exist side by side.
        cwtest::HeadlessEngine h;
        makeSettings(h.scene(), 1);
        EXPECT_EQ(tileWithNumber(h.scene(), "Level (12)")->text, "12");
        EXPECT_EQ(tileWithNumber(h.scene(), "Level (150)")->text, "150");
        // Only the digits up to the first ")" count.
        EXPECT_EQ(tileWithNumber(h.scene(), "Level (7) (copy)")->text, "7");
    }
    // The packs lie on both sides of 1, so a condition such as "at least 1" or "at most 1" in
    // place of "exactly 1" would fail here.
    for (int pack : {0, 2, 5}) {
        cwtest::HeadlessEngine h;
        makeSettings(h.scene(), pack);
        EXPECT_EQ(tileWithNumber(h.scene(), "Level (12)")->text, "keep") << "pack " << pack;
    }
}

TEST(featureImageWording, ShowsItsWordingEntryWhenCreated) {
    const struct {
        const char* lang;
        int index;
        const char* text;
    } cases[] = {{"en", wording::kUnlockedLevelsCaption, "750 Unlocked Levels"},
                 {"en", wording::kStartButton, "Start"},
                 {"en", wording::kSelectLevelTitle, "Select Level"}};
    for (const auto& c : cases) {
        EngineConfig config;
        // The language goes in through the device configuration before the engine is created; no
        // Settings object is made, so the wording lookup has to work without one.
        config.device.language = c.lang;
        cwtest::HeadlessEngine h(config);
        SceneObject* label = h.scene().createObject("Label");
        label->setActive(false);
        UIText* text = label->addComponent<UIText>();
        label->addComponent<featureImageWording>(c.index);
        label->setActive(true);
        EXPECT_EQ(text->text, c.text) << c.index;
        EXPECT_EQ(text->text, Settings::getWording(c.index));
    }
}

// Builds the chooser with its thirty labels, Text0 to Text29, and both arrows. The labels and the
// Settings exist before the chooser is added, and the arrows are assigned before the first frame,
// so whatever it does on that frame finds them all.
class SelectLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = makeSettings(h.scene(), 0);
        for (int i = 0; i < 30; ++i)
            labels[i] = h.scene().createObject("Text" + std::to_string(i))->addComponent<UIText>();
        chooser = h.scene().createObject("SelectLevel")->addComponent<SelectLevel>();
        chooser->LevelLeft = h.scene().createObject("Left");
        chooser->LevelRight = h.scene().createObject("Right");
        h.engine.frame();
    }
    cwtest::HeadlessEngine h;
    Settings* settings = nullptr;
    SelectLevel* chooser = nullptr;
    UIText* labels[30] = {};
};

// Page and first level are set separately, so each row has to keep them in step: page p starts at
// (p - 1) * 30 + 1, which makes page 3 run from 61 to 90. Page 5 lies beyond the four pages and
// must still hide the right arrow, which a plain "is this the last page" comparison would miss.
TEST_F(SelectLevelTest, NumbersThirtyButtonsAndShowsTheArrowsThatLeadSomewhere) {
    EXPECT_EQ(chooser->totalPages, 4);
    EXPECT_EQ(chooser->currentPage, 1);
    EXPECT_EQ(chooser->currentStartLevel, 1);
    const struct {
        int page, startLevel;
        bool left, right;
    } cases[] = {{1, 1, false, true},
                 {2, 31, true, true},
                 {3, 61, true, true},
                 {4, 91, true, false},
                 {5, 121, true, false}};
    for (const auto& c : cases) {
        chooser->currentPage = c.page;
        chooser->currentStartLevel = c.startLevel;
        chooser->showLevels();
        EXPECT_EQ(labels[0]->text, std::to_string(c.startLevel));
        EXPECT_EQ(labels[29]->text, std::to_string(c.startLevel + 29));
        EXPECT_EQ(chooser->LevelLeft->activeSelf(), c.left) << "page " << c.page;
        EXPECT_EQ(chooser->LevelRight->activeSelf(), c.right) << "page " << c.page;
    }
}

TEST_F(SelectLevelTest, AButtonOpensItsLevelInTheTiltedViewAtOnce) {
    chooser->currentStartLevel = 31;
    // The argument counts buttons from 0 and is added to the page's first level: 31 + 5 = 36. The
    // scene name is checked with no frame in between, so the play scene must already be active
    // when StartLevel returns.
    chooser->StartLevel(5);
    EXPECT_EQ(settings->SelectedLevel, 36);
    EXPECT_EQ(h.engine.activeScene().name(), "Game3D");

    // The play scene opens level 36 in the tilted perspective view once it is built, and keeps that view
    // after a restart puts the camera back to the top-down angle.
    ASSERT_TRUE(h.engine.runUntil(
        [] {
            // The control is tested first because it can be null until the play scene has set it
            // up.
            return LevelControl::control && LevelControl::control->IsGameMode &&
                   !LevelControl::control->lockControlPad;
        },
        600));
    EXPECT_EQ(LevelControl::control->currentLevel, 36);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->orthographic);
    const Vec3 tilted = camera->gameObject()->eulerAngles();
    EXPECT_NEAR(tilted.x, LevelControl::tiltedCameraTurn().x, 1e-3f);
    EXPECT_EQ(camera->gameObject()->position(), LevelControl::control->camPosition);
    // The same camera pointer is used after the restart, so this relies on RestartLevel keeping
    // the camera object instead of loading the scene again.
    LevelControl::control->RestartLevel();
    h.engine.frame();
    EXPECT_FALSE(camera->orthographic);
    EXPECT_NEAR(camera->gameObject()->eulerAngles().x, LevelControl::tiltedCameraTurn().x, 1e-3f);

    // The view button's flat view is the player's choice and stays.
    SceneObject* viewButton = h.scene().find("Button3D");
    ASSERT_NE(viewButton, nullptr);
    viewButton->getComponent<UIButton>()->onClick.invoke();
    // Several frames pass rather than one, so a tilt put back on a later frame would be noticed.
    h.engine.runFor(0.1);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->gameObject()->eulerAngles(), Vec3(0, 0, 0));
}

TEST(RandomSprite, ShowsOneOfItsPicturesChosenUniformly) {
    cwtest::HeadlessEngine h;
    std::vector<Picture> pictures = {Picture::solid(0x111111ff), Picture::solid(0x222222ff),
                                     Picture::solid(0x333333ff)};
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i) {
        SceneObject* o = h.scene().createObject("Background");
        o->setActive(false);
        auto* sprite = o->addComponent<SpriteRenderer>();
        // The pictures must be assigned before activation, because that is when one of them is
        // chosen.
        o->addComponent<RandomSprite>()->BGSprites = pictures;
        o->setActive(true);
        auto it = std::find(pictures.begin(), pictures.end(), sprite->picture);
        ASSERT_NE(it, pictures.end());
        ++seen[it - pictures.begin()];
    }
    // With 300 draws over three pictures the standard deviation is about 8, so a fair choice falls
    // to 60 only about five deviations below its mean of 100.
    for (int n : seen) EXPECT_GT(n, 60);  // about 100 each
}

TEST(UVMapping, MapsTheFirst24VerticesByTheTableAndTheRestToZero) {
    cwtest::HeadlessEngine h;
    for (int extra : {0, 6}) {
        auto shared = Mesh::box();
        for (int i = 0; i < extra; ++i) {
            shared->vertices.push_back(Vec3(i, i, i));
            // The extra vertices start at 0.5 so that their reset to zero can be seen.
            shared->uv.push_back(Vec2(0.5f, 0.5f));
        }
        // A copy taken before activation, to prove that the mapping writes to the renderer's own
        // mesh and not to the shared one.
        const auto before = shared->uv;
        SceneObject* o = h.scene().createObject("Crate");
        o->setActive(false);
        auto* renderer = o->addComponent<MeshRenderer>(shared);
        o->addComponent<UVMapping>();
        o->setActive(true);
        const Mesh& mesh = renderer->mesh();
        ASSERT_EQ(mesh.uv.size(), 24u + extra);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(mesh.uv[i], UVMapping::kFaceCells[i]) << i;
        for (int i = 24; i < 24 + extra; ++i) EXPECT_EQ(mesh.uv[i], Vec2(0, 0)) << i;
        EXPECT_EQ(shared->uv, before);  // other copies of the model keep theirs
    }
    // A few entries of the table as single-precision decimals.
    EXPECT_EQ(UVMapping::kFaceCells[1], Vec2(0.333f, 0.0f));
    EXPECT_EQ(UVMapping::kFaceCells[6], Vec2(1.0f, 0.0f));
    EXPECT_EQ(UVMapping::kFaceCells[15], Vec2(0.333f, 0.334f));
    EXPECT_EQ(UVMapping::kFaceCells[20], Vec2(0.667f, 0.334f));
    EXPECT_EQ(UVMapping::kFaceCells[23], Vec2(1.0f, 0.334f));
}

TEST(SettingsPopup, CheckEnableTwiceShowsAHiddenPopupAndHidesItAgain) {
    cwtest::HeadlessEngine h;
    SceneObject* panel = h.scene().createObject("GameSettings");
    auto* popup = panel->addComponent<SettingsPopup>();
    // The popup sits on the panel it hides, so checkEnable has to work when called on a component
    // of an inactive object.
    popup->Close();
    ASSERT_FALSE(panel->activeSelf());
    popup->checkEnable();
    EXPECT_TRUE(panel->activeSelf());
    popup->checkEnable();
    EXPECT_FALSE(panel->activeSelf());
}

TEST(toggleGroup, GetActiveGivesTheFirstToggleThatIsOn) {
    cwtest::HeadlessEngine h;
    auto* group = h.scene().createObject("Group")->addComponent<UIToggleGroup>();
    // Lets the group have no toggle on, which the first null check depends on.
    group->allowSwitchOff = true;
    std::vector<UIToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = h.scene().createObject("Toggle" + std::to_string(i))->addComponent<UIToggle>();
        t->setGroup(group);
        toggles.push_back(t);
    }
    h.engine.frame();
    group->setAllTogglesOff();
    EXPECT_EQ(toggleGroup::GetActive(group), nullptr);
    toggles[2]->setIsOn(true);
    EXPECT_EQ(toggleGroup::GetActive(group), toggles[2]);
    // Toggle 1 is the answer whether or not the group switches toggle 2 off, since it comes
    // earlier.
    toggles[1]->setIsOn(true);
    EXPECT_EQ(toggleGroup::GetActive(group), toggles[1]);
    EXPECT_EQ(toggleGroup::GetActive(nullptr), nullptr);
}

}  // namespace
