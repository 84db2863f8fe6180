#pragma once
// A headless engine whose advert controller talks to a local advertising service with test settings:
// no latency, a one-second rewarded countdown, and a reward reported as 10.
#include <memory>

#include "TestSupport.h"
#include "ads/AdControl.h"
#include "ads/LocalAdService.h"

namespace cwtest {

inline cw::ads::LocalAdSettings quickAdSettings() {
    cw::ads::LocalAdSettings s;
    s.latencySeconds = 0;
    s.rewardSeconds = 1.0;
    s.rewardAmount = 10;
    s.seed = 7;
    return s;
}

struct AdEngine {
    cw::ads::LocalAdService* service = nullptr;  // the service of the latest controller that made one
    int servicesMade = 0;
    HeadlessEngine h;

    explicit AdEngine(cw::ads::LocalAdSettings settings = quickAdSettings(), cw::EngineConfig config = {})
        : h(config) {
        AdControl::serviceFactory = [this, settings] {
            auto s = std::make_unique<cw::ads::LocalAdService>(settings);
            service = s.get();
            ++servicesMade;
            return std::unique_ptr<cw::ads::AdService>(std::move(s));
        };
    }
    ~AdEngine() { AdControl::serviceFactory = nullptr; }

    AdControl* createControl(const char* name = "AdControl") {
        return h.scene().createObject(name)->addComponent<AdControl>();
    }
    /// Lets the service answer everything asked so far and the controller handle it, including the
    /// requests its handlers make in turn.
    void settle(int rounds = 3) {
        for (int i = 0; i < rounds; ++i) {
            if (service) service->waitIdle();
            h.engine.frame();
        }
    }
    /// Texts of the log lines so far, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (auto& l : h.log.lines()) out.push_back(l.text);
        return out;
    }
    int countStartingWith(std::string_view prefix, cw::log::Level level) const {
        int n = 0;
        for (auto& l : h.log.lines())
            if (l.level == level && std::string_view(l.text).starts_with(prefix)) ++n;
        return n;
    }
};

}  // namespace cwtest
