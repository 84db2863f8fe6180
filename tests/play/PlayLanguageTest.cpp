// The play scene's texts beyond the wording table follow the device language: the take-back bar, the
// offer to continue and the hint's no-solution message; the screens showing them are fully wired.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "frontend/ExtraTexts.h"
#include "frontend/SettingsPopup.h"
#include "play/LevelHint.h"
#include "play/PlayResume.h"
#include "ui/Widgets.h"

namespace {

using cw::wording::Extra;
using cw::wording::Language;
using playtest::PlayScene;

// The box goes into the bottom right corner with two pushes: no solution from there.
const std::vector<std::string> kLevel = {"#######", "#  .  #", "# @$  #", "#######"};

std::string textUnder(cw::SceneObject* object) {
    if (!object) return "(no object)";
    auto* text = object->getComponentInChildren<cw::UIText>(true);
    return text ? text->text : "(no text)";
}

}  // namespace

TEST(PlayLanguage, TakeBackResumeAndHintTextsAreInTheDeviceLanguage) {
    const struct {
        const char* tag;
        Language language;
    } cases[] = {{"ru", Language::Russian}, {"ja", Language::Japanese}, {"nl", Language::English}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto expected = [&](Extra e) { return std::string(cw::wording::extraText(c.language, e)); };
        cw::EngineConfig config;
        config.device.language = c.tag;
        PlayScene s({{1, kLevel}}, 1.0 / 60.0, config);
        s.start(1);
        EXPECT_EQ(textUnder(PlayResume::control->ResumeOffer->gameObject()->findChild("Question")),
                  expected(Extra::ContinueOffer));

        s.play("rr");
        LevelHint::control->RequestHint();
        ASSERT_TRUE(s.engine().runUntil([] { return !LevelHint::control->searching(); }, 600));
        s.engine().runFor(0.1);
        ASSERT_TRUE(LevelHint::control->Msg_NoSolution->gameObject()->activeSelf());
        EXPECT_EQ(LevelHint::control->NoSolutionText->text, expected(Extra::NoSolutionHere));
        LevelHint::control->Msg_NoSolution->Close();

        s.click("ButtonRestart");
        cw::SceneObject* bar = s.object("TakeBackBar");
        ASSERT_TRUE(bar);
        EXPECT_EQ(textUnder(bar->findChild("Text")), expected(Extra::Restarted));
        EXPECT_EQ(textUnder(s.object("ButtonTakeBack")), expected(Extra::TakeBack));
        // A long label shrinks in its own place instead of running under the button.
        cw::RectTransform::layoutAll();
        const cw::Rect label = bar->findChild("Text")->getComponent<cw::RectTransform>()->screenRect();
        const cw::Rect button = s.object("ButtonTakeBack")->getComponent<cw::RectTransform>()->screenRect();
        EXPECT_LE(label.x + label.width, button.x);
        EXPECT_FALSE(s.log().contains("is missing")) << "every connection these screens use is made";
    }
}
