#pragma once
// The screen tour: every screen of the game in turn, for screenshots.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine.h"
#include "Files.h"
#include "Log.h"
#include "ads/AdControl.h"
#include "frontend/Settings.h"
#include "frontend/SettingsPopup.h"
#include "frontend/StartControl.h"
#include "play/LevelControl.h"
#include "play/LevelHint.h"
#include "play/LevelMove.h"
#include "play/PlayResume.h"
#include "play/UI_Level.h"
#include "render/ScreenCapture.h"
#include "ui/Widgets.h"

namespace cw {

/// Steps through the pages and popups, one picture each.
class ScreenTour : public ComponentOf<ScreenTour> {
    static bool showing(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
    static bool open(const Ref<SettingsPopup>& p) { return p && p->gameObject()->activeSelf(); }
    static void shut(const Ref<SettingsPopup>& p);

  public:
    struct Step {
        std::string name;        // empty: no picture
        std::function<void()> enter;
        std::function<bool()> ready;  // the picture waits for it (at most kPatience seconds)
        std::function<void()> leave;
    };

    void onStart() override;

    void onFrame() override;

  private:
    static constexpr double kPatience = 20;

    void add(std::string name, std::function<void()> enter, std::function<bool()> ready,
             std::function<void()> leave = {}, double settle = 0.6) {
        steps_.push_back({std::move(name), std::move(enter), std::move(ready), std::move(leave)});
        settle_.push_back(settle);
    }

    static void showCard(bool rewarded);
    static SceneObject* card();
    static bool cardShown();
    static void closeCard();

    /// Plays the level's solution, one step whenever the worker stands still; true once it is all played.
    bool stepSolution();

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

}  // namespace cw
