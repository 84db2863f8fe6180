/*
 * Walks the running game through a fixed list of screens and saves a picture of each named one.
 * onStart only fills the list; onFrame then works through it in phases: enter a step, wait until
 * its condition has settled, take the picture, and leave on the following frame. Later steps build
 * on the scene, the coins and the moves that earlier ones left behind, so the order of the list
 * matters.
 */
#include "tools/ScreenTour.h"

namespace cw {

// Closes the popup only if it is open: a step's leave also runs after a timeout, when the popup
// may never have come up.
void ScreenTour::shut(const Ref<SettingsPopup>& p) {
    if (open(p)) p->Close();
}

void ScreenTour::onStart() {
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
            // The sizes are checked so that a shorter pack is not overrun. The first tile gets 3
            // stars and 40 steps, the seventh 2 stars and 46.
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
    // A start screen that is already gone counts as ready, so a quick load does not wait out the
    // patience. The short settle time is there to catch the status bar while it is up.
    add("loading", [start] { start()->StartLevel(1); }, [start] { return !start() || showing(start()->StatusBar); },
        none, 0.05);
    add("play", none, playing, none, 1.0);
    add("settings", [display] { display()->OpenSettings(); }, [display] { return open(display()->GameSettings); },
        [display] { shut(display()->GameSettings); });
    add("no-diamond",
        [this, lc] {
            // Kept until the leave of "confirm" puts it back, so these two steps must stay in this
            // order.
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
    // No name, so no picture: this asks for one move and holds the tour until the worker stands
    // still again.
    add("", [] { LevelMove::Instance->GoRight(); }, [] { return LevelMove::Instance->settled(); });
    add("take-back", [] { PlayResume::control->restartWithTakeBack(); },
        [] { return showing(PlayResume::control->TakeBackBar); }, none, 0.3);
    add("reward", [lc] { lc()->ShowEarnedCoinMessage(); },
        [display] { return open(display()->Msg_VideoCompleted); }, none, 0.2);
    add("advert-rewarded", [] { showCard(true); }, [] { return cardShown(); }, closeCard);
    add("advert-interstitial", [] { showCard(false); }, [] { return cardShown(); }, closeCard);
    // The condition is asked once per frame and itself plays the level: stepSolution feeds the
    // letters one at a time, and the popup is looked at only after the last one.
    add("completed", [this, lc] { solution_ = lc()->CurrentLevelSolution; },
        [this, display] { return stepSolution() && open(display()->Msg_LevelCompleted); }, none, 1.5);
    add("", [] { Engine::current().quit(); }, [] { return false; });
}

void ScreenTour::onFrame() {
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
    // Only the first ready moment is kept. A step first ready at 3.0 s with a settle time of 0.6
    // is taken from 3.6 s on, provided it is ready then.
    if (ready && readySince_ < 0) readySince_ = now;
    const bool settled = ready && now - readySince_ >= settle_[at_];
    if (!settled && now - since_ < kPatience) return;
    if (!ready) log::warning("Screen tour: " + (step.name.empty() ? std::string("a step") : step.name) +
                             " did not come; taken as it is");
    if (!step.name.empty()) {
        // Only named steps raise the number, so the files count without gaps from
        // tour-01-title.png.
        char file[96];
        std::snprintf(file, sizeof file, "tour-%02d-%s.png", ++pictures_, step.name.c_str());
        ScreenCapture::captureToPng(Files::persistentDataPath() + "/" + file);
        std::printf("%s\n", file);
        std::fflush(stdout);
    }
    taken_ = true;
}

void ScreenTour::showCard(bool rewarded) {
    AdControl* ads = AdControl::control.get();
    if (!ads) return;
    if (rewarded)
        ads->showRewardedAd();
    else
        ads->showOvexAd();
}

SceneObject* ScreenTour::card() {
    SceneObject* presenter = Engine::current().persistentScene().find("Local Adverts");
    if (!presenter) return nullptr;
    for (SceneObject* c : presenter->children())
        if (c->name == "Card") return c;
    return nullptr;
}

bool ScreenTour::cardShown() {
    SceneObject* c = card();
    return c && c->activeSelf();
}

// Invokes the click of each "Close" button in a panel directly under the card, as a press would;
// without a card it does nothing.
void ScreenTour::closeCard() {
    SceneObject* c = card();
    if (!c) return;
    for (SceneObject* panel : c->children())
        for (SceneObject* close : panel->children())
            if (close->name == "Close")
                if (auto* b = close->getComponent<UIButton>()) b->onClick.invoke();
}

// Hands over at most one letter per call, so a solution of two letters gives true on the third
// call at the earliest. A letter that maps to no step is passed over.
bool ScreenTour::stepSolution() {
    LevelMove* worker = LevelMove::Instance.get();
    if (!worker) return false;
    if (next_ >= solution_.size()) return true;
    if (!worker->settled()) return false;
    if (const auto step = puzzle::stepOfLetter(solution_[next_++])) worker->go(step->direction);
    return false;
}

}  // namespace cw
