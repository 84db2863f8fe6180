#pragma once
// The play scene with its level display, optionally with an advert controller on a local advertising
// service of test settings (answers in the next frame, a one-second rewarded card, a reward reported
// as 10).
#include <memory>
#include <string>
#include <vector>

#include "Platform.h"
#include "ads/AdControl.h"
#include "ads/AdTestSupport.h"
#include "ads/LocalAdService.h"
#include "frontend/SettingsPopup.h"
#include "play/PlayFixture.h"
#include "play/UI_Level.h"
#include "ui/Widgets.h"

namespace displaytest {

/// A walled room of `width` x `height` cells: the worker, a box and a target along its first inner row.
inline std::vector<std::string> room(int width, int height) {
    std::vector<std::string> rows(height, "#" + std::string(width - 2, ' ') + "#");
    rows.front() = rows.back() = std::string(width, '#');
    rows[1][1] = '@';
    rows[1][2] = '$';
    rows[1][4] = '.';
    return rows;
}

inline cw::ads::LocalAdSettings quickAds() {
    cw::ads::LocalAdSettings s;
    s.latencySeconds = 0;
    s.rewardSeconds = 1.0;
    s.rewardAmount = 10;
    s.seed = 3;
    return s;
}

/// Adverts for a play scene: the controller lives in the persistent scene, as when the game comes from
/// "Start". Store links are recorded instead of opened.
class WithAdverts {
  public:
    explicit WithAdverts(playtest::PlayScene& s, cw::ads::LocalAdSettings settings = quickAds()) : s_(s) {
        AdControl::serviceFactory = [this, settings] {
            auto service = std::make_unique<cw::ads::LocalAdService>(settings);
            service_ = service.get();
            return std::unique_ptr<cw::ads::AdService>(std::move(service));
        };
        s.engine().persistentScene().createObject("AdControl")->addComponent<AdControl>();
    }
    ~WithAdverts() { AdControl::serviceFactory = nullptr; }

    cw::ads::LocalAdService& service() { return *service_; }
    /// Runs frames until the service has answered what was asked and the controller has handled it.
    void answerAll() {
        cwtest::runUntilAnswered(s_.engine(), *service_, [] {
            auto* c = AdControl::control.get();
            return !c || !c->answersWaiting();
        });
    }

  private:
    playtest::PlayScene& s_;
    cw::ads::LocalAdService* service_ = nullptr;
};

/// Records the links the game opens; `opens` says whether a handler takes them.
class StoreLinks {
  public:
    explicit StoreLinks(bool opens = true) {
        cw::Platform::setUrlHandler([this, opens](const std::string& url) {
            links.push_back(url);
            return opens;
        });
    }
    ~StoreLinks() { cw::Platform::setUrlHandler(nullptr); }
    std::vector<std::string> links;
};

inline UI_Level& display() {
    return *UI_Level::control;
}

inline bool isOpen(const cw::Ref<SettingsPopup>& popup) {
    return popup && popup->gameObject()->activeSelf();
}

inline bool shown(const cw::Ref<cw::SceneObject>& o) {
    return o && o->activeSelf();
}

}  // namespace displaytest
