#pragma once
// A headless engine whose advert controller talks to a local advertising service with test settings:
// no latency, a one-second rewarded countdown, and a reward reported as 10. Answers come due on the
// virtual clock, so a test runs frames to them instead of waiting for them.
#include <gtest/gtest.h>

#include <functional>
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

/// Runs frames until `service` has run every answer and event asked for so far, waiting for its worker
/// thread when it has one. What the answers ask for in turn is answered too.
inline void runUntilAnswered(cw::Engine& engine, cw::ads::LocalAdService& service,
                             const std::function<bool()>& handled = [] { return true; }) {
    for (int frames = 0; frames < 1000; ++frames) {
        engine.frame();
        service.waitIdle();
        if (service.pendingAnswers() == 0 && handled()) return;
    }
    ADD_FAILURE() << "the advert service kept answering for 1000 frames";
}

struct AdEngine {
    cw::ads::LocalAdService* service = nullptr;  // the service of the latest controller that made one
    int servicesMade = 0;
    HeadlessEngine h;

    explicit AdEngine(cw::ads::LocalAdSettings settings = quickAdSettings(), cw::EngineConfig config = {},
                      cw::work::Where thread = cw::work::Where::Inline)
        : h(config) {
        AdControl::serviceFactory = [this, settings, thread] {
            auto s = std::make_unique<cw::ads::LocalAdService>(settings, thread);
            service = s.get();
            ++servicesMade;
            return std::unique_ptr<cw::ads::AdService>(std::move(s));
        };
    }
    ~AdEngine() { AdControl::serviceFactory = nullptr; }

    AdControl* createControl(const char* name = "AdControl") {
        return h.scene().createObject(name)->addComponent<AdControl>();
    }
    /// Runs frames until the service has answered everything asked so far and the controller has
    /// handled it, including the requests its handlers make in turn.
    void answerAll() {
        if (!service) return h.engine.frame();
        runUntilAnswered(h.engine, *service, [] {
            auto* c = AdControl::control.get();
            return !c || !c->answersWaiting();
        });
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
