// Developer scene "ScreenTour": opens every page of the game and every popup of the level screen in
// turn, writes a picture of each to the data directory ("tour-NN-name.png") and ends the run. The
// screen matrix script (tools/screen_matrix/) runs it at every screen shape and language, so that each
// layout can be looked at without playing to it by hand. Best run with local adverts that always fill
// at once (CRATEWISE_ADS_FILL_RATE=1, CRATEWISE_ADS_LATENCY=0), so the advert cards can be shown.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "Scene.h"
#include "ads/AdControl.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "frontend/Wording.h"
#include "play/LevelControl.h"
#include "play/LevelHint.h"
#include "play/LevelMove.h"
#include "play/PlayResume.h"
#include "play/UI_Level.h"
#include "render/ScreenCapture.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

using namespace cw;

namespace {

bool showing(const Ref<SceneObject>& o) {
    return o && o->activeSelf();
}
bool open(const Ref<SettingsPopup>& p) {
    return p && p->gameObject()->activeSelf();
}
void shut(const Ref<SettingsPopup>& p) {
    if (open(p)) p->Close();
}

/// Steps through the pages and popups, one picture each.
class ScreenTour : public ComponentOf<ScreenTour> {
  public:
    struct Step {
        std::string name;        // empty: no picture
        std::function<void()> enter;
        std::function<bool()> ready;  // the picture waits for it (at most kPatience seconds)
        std::function<void()> leave;
    };

    void onStart() override {
        auto lc = [] { return LevelControl::control.get(); };
        auto display = [] { return UI_Level::control.get(); };
        auto start = [] { return StartControl::control.get(); };
        auto playing = [lc] { return lc() && lc()->IsGameMode && !lc()->lockControlPad && UI_Level::control; };
        auto none = [] {};

        add("title", [] { Engine::current().loadScene("Start"); },
            [start] { return start() && showing(start()->StartUI); });
        add("packs", [start] { start()->ShowSelectPackUI(); },
            [start] { return showing(start()->SelectPackUI); });
        add("levels",
            [start] {
                // A few results, so the tiles show their stars and check marks.
                StartControl& s = *start();
                const int stars[] = {3, 2, 1, 0, 3, 3, 2};
                for (int i = 0; i < 7 && i < static_cast<int>(s.levelStars2.size()); ++i) {
                    s.levelStars2[i] = stars[i];
                    if (i < static_cast<int>(s.levelBestSteps2.size())) s.levelBestSteps2[i] = 40 + i;
                }
                s.GoToSelectLevel(1);
            },
            [start] { return showing(start()->SelectLevelUI); }, none, 1.5);
        add("levels-end",
            [start] {
                // The grid's last row in view.
                if (auto* content = start()->panelLevel.get()) content->anchoredPosition.y = -content->sizeDelta.y * 0.02f;
            },
            [] { return true; });
        add("loading", [start] { start()->StartLevel(1); }, [start] { return !start() || showing(start()->StatusBar); },
            none, 0.05);
        add("play", none, playing, none, 1.0);
        add("settings", [display] { display()->OpenSettings(); }, [display] { return open(display()->GameSettings); },
            [display] { shut(display()->GameSettings); });
        add("no-diamond",
            [this, lc] {
                coinsWere_ = lc()->coins;
                lc()->coins = 0;
                lc()->CheckCoin();
            },
            [display] { return open(display()->Msg_NoDiamond); }, [display] { shut(display()->Msg_NoDiamond); });
        add("confirm",
            [lc] {
                lc()->coins = 1000;
                lc()->CheckCoin();
            },
            [display] { return open(display()->Msg_Confirm); },
            [this, display, lc] {
                shut(display()->Msg_Confirm);
                lc()->coins = coinsWere_;
            });
        add("rate", [display] { display()->OpenRate(); }, [display] { return open(display()->Msg_RateConfirm); },
            [display] { shut(display()->Msg_RateConfirm); });
        add("resume", [] { PlayResume::control->ResumeOffer->Open(); },
            [] { return open(PlayResume::control->ResumeOffer); }, [] { shut(PlayResume::control->ResumeOffer); });
        add("hint-message",
            [] {
                LevelHint& h = *LevelHint::control;
                if (h.NoSolutionText) h.NoSolutionText->text = Settings::getExtraText(wording::Extra::NoSolutionHere);
                if (h.NoSolutionUndo) h.NoSolutionUndo->setActive(true);
                h.Msg_NoSolution->Open();
            },
            [] { return open(LevelHint::control->Msg_NoSolution); }, [] { shut(LevelHint::control->Msg_NoSolution); });
        add("", [] { LevelMove::Instance->GoRight(); }, [] { return LevelMove::Instance->settled(); });
        add("take-back", [] { PlayResume::control->restartWithTakeBack(); },
            [] { return showing(PlayResume::control->TakeBackBar); }, none, 0.3);
        add("reward", [lc] { lc()->ShowEarnedCoinMessage(); },
            [display] { return open(display()->Msg_VideoCompleted); }, none, 0.2);
        add("advert-rewarded", [] { showCard(true); }, [] { return cardShown(); }, closeCard);
        add("advert-interstitial", [] { showCard(false); }, [] { return cardShown(); }, closeCard);
        add("completed", [this, lc] { solution_ = lc()->CurrentLevelSolution; },
            [this, display] { return stepSolution() && open(display()->Msg_LevelCompleted); }, none, 1.5);
        add("", [] { Engine::current().quit(); }, [] { return false; });
    }

    void onFrame() override {
        if (at_ >= steps_.size()) return;
        Step& step = steps_[at_];
        if (taken_) {
            // The picture is made at the end of the frame that asked for it: what it shows goes after.
            taken_ = false;
            if (step.leave) step.leave();
            ++at_;
            entered_ = false;
            return;
        }
        const double now = Engine::current().time();
        if (!entered_) {
            entered_ = true;
            since_ = now;
            readySince_ = -1;
            if (step.enter) step.enter();
            return;
        }
        const bool ready = !step.ready || step.ready();
        if (ready && readySince_ < 0) readySince_ = now;
        const bool settled = ready && now - readySince_ >= settle_[at_];
        if (!settled && now - since_ < kPatience) return;
        if (!ready) log::warning("Screen tour: " + (step.name.empty() ? std::string("a step") : step.name) +
                                 " did not come; taken as it is");
        if (!step.name.empty()) {
            char file[96];
            std::snprintf(file, sizeof file, "tour-%02d-%s.png", ++pictures_, step.name.c_str());
            ScreenCapture::captureToPng(Files::persistentDataPath() + "/" + file);
            std::printf("%s\n", file);
            std::fflush(stdout);
        }
        taken_ = true;
    }

  private:
    static constexpr double kPatience = 20;

    void add(std::string name, std::function<void()> enter, std::function<bool()> ready,
             std::function<void()> leave = {}, double settle = 0.6) {
        steps_.push_back({std::move(name), std::move(enter), std::move(ready), std::move(leave)});
        settle_.push_back(settle);
    }

    static void showCard(bool rewarded) {
        AdControl* ads = AdControl::control.get();
        if (!ads) return;
        if (rewarded)
            ads->showRewardedAd();
        else
            ads->showOvexAd();
    }
    static SceneObject* card() {
        SceneObject* presenter = Engine::current().persistentScene().find("Local Adverts");
        if (!presenter) return nullptr;
        for (SceneObject* c : presenter->children())
            if (c->name == "Card") return c;
        return nullptr;
    }
    static bool cardShown() {
        SceneObject* c = card();
        return c && c->activeSelf();
    }
    static void closeCard() {
        SceneObject* c = card();
        if (!c) return;
        for (SceneObject* panel : c->children())
            for (SceneObject* close : panel->children())
                if (close->name == "Close")
                    if (auto* b = close->getComponent<UIButton>()) b->onClick.invoke();
    }

    /// Plays the level's solution, one step whenever the worker stands still; true once it is all played.
    bool stepSolution() {
        LevelMove* worker = LevelMove::Instance.get();
        if (!worker) return false;
        if (next_ >= solution_.size()) return true;
        if (!worker->settled()) return false;
        if (const auto step = puzzle::stepOfLetter(solution_[next_++])) worker->go(step->direction);
        return false;
    }

    std::vector<Step> steps_;
    std::vector<double> settle_;
    std::size_t at_ = 0;
    bool entered_ = false, taken_ = false;
    double since_ = 0, readySince_ = -1;
    int pictures_ = 0;
    int coinsWere_ = 0;
    std::string solution_;
    std::size_t next_ = 0;
};

void buildScreenTour(Scene&) {
    Engine& engine = Engine::current();
    engine.persistentScene().createObject("ScreenTour")->addComponent<ScreenTour>();
}

}  // namespace

CW_SCENE("ScreenTour", "developer: a picture of every page and popup in turn, then the end of the run",
         buildScreenTour);
