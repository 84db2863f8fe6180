/*
 * Plays an advertising service on the game's clock. Each request becomes a job with a due time;
 * advance(), called once a frame, takes out the jobs that have come due and hands them to the
 * answer queue, which calls the game's handlers. Showing a full-screen advert leads back into the
 * service, which either fills card_ for the presenter to draw or raises the failure event, and
 * closeCard() empties it again. The clock, jobs, settings and random generator are shared with the
 * answer thread under mutex_, while the card and the banner list belong to the main thread.
 */
#include "ads/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "Device.h"
#include "Engine.h"
#include "Log.h"
#include "ads/LocalAdPresenter.h"

namespace cw::ads {
namespace {

// Leaves `value` as it was unless the text is a complete finite number, so the caller's default
// survives an unset, empty or unreadable variable.
void readNumber(const std::function<const char*(const char*)>& variable, const char* name, double& value) {
    const char* text = variable(name);
    if (!text || !*text) return;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // The whole text must be consumed: "0.5" is taken, "0.5s" stops at the "s" and is refused. The
    // finiteness test is needed because strtod also accepts "inf" and "nan".
    if (end == text || *end != '\0' || !std::isfinite(v)) {
        log::warning(std::string("Ignoring ") + name + "=" + text + ": not a number");
        return;
    }
    value = v;
}

}  // namespace

LocalAdSettings LocalAdSettings::read(const std::function<const char*(const char*)>& variable) {
    LocalAdSettings s;
    readNumber(variable, "CRATEWISE_ADS_FILL_RATE", s.fillRate);
    readNumber(variable, "CRATEWISE_ADS_LOAD_FAILURE_RATE", s.loadFailureRate);
    readNumber(variable, "CRATEWISE_ADS_SHOW_FAILURE_RATE", s.showFailureRate);
    readNumber(variable, "CRATEWISE_ADS_LATENCY", s.latencySeconds);
    readNumber(variable, "CRATEWISE_ADS_REWARD_SECONDS", s.rewardSeconds);
    readNumber(variable, "CRATEWISE_ADS_REWARD_AMOUNT", s.rewardAmount);
    double seed = 0;
    readNumber(variable, "CRATEWISE_ADS_SEED", seed);
    // Only the whole part counts: 42.9 gives seed 42, while 0.5 gives 0 and so a random seed. Zero
    // and negative values keep the default.
    if (seed > 0) s.seed = static_cast<std::uint64_t>(seed);
    return s;
}

// ---- full-screen adverts ----------------------------------------------------------------------------

/// An interstitial or rewarded advert of the local service: shown at most once.
template <class Base>
class LocalAd : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
  public:
    LocalAd(LocalAdService& service, std::string response)
        : service_(&service), response_(std::move(response)) {}
    bool canShowAd() const override { return service_ && !used_ && !destroyed_; }
    void destroy() override { destroyed_ = true; }
    std::optional<ResponseInfo> responseInfo() const override { return ResponseInfo(response_); }

  protected:
    void open(LocalAdService::CardKind kind, std::function<void(const Reward&)> onReward) {
        // Readiness must be read before used_ is set, or the advert would find itself already
        // used. The mark stays even when the show then fails, so a failed advert cannot be tried
        // again; a new one has to be loaded.
        const bool usable = canShowAd();
        used_ = true;
        // The service receives a shared pointer to the advert, which keeps it alive while its card
        // is up, so adverts must be created with make_shared, as load() does. With the service
        // gone, no event is raised.
        if (auto* service = service_.get())
            service->show(this->shared_from_this(), kind, usable, std::move(onReward));
    }

  private:
    Ref<LocalAdService> service_;
    std::string response_;
    bool used_ = false;
    bool destroyed_ = false;
};

class LocalInterstitialAd final : public LocalAd<InterstitialAd> {
  public:
    using LocalAd::LocalAd;
    void show() override { open(LocalAdService::CardKind::Interstitial, nullptr); }
};

class LocalRewardedAd final : public LocalAd<RewardedAd> {
  public:
    using LocalAd::LocalAd;
    void show(std::function<void(const Reward&)> onUserEarnedReward) override {
        open(LocalAdService::CardKind::Rewarded, std::move(onUserEarnedReward));
    }
};

// ---- banner -----------------------------------------------------------------------------------------

LocalBannerView::LocalBannerView(LocalAdService& service, std::string unitId, AdSize size,
                                 AdPosition position)
    : service_(&service), unitId_(std::move(unitId)), size_(size), position_(position) {}

void LocalBannerView::loadAd(const AdRequest&) {
    auto* service = service_.get();
    if (!service || destroyed_) return;
    std::weak_ptr<LocalBannerView> self = shared_from_this();
    // The job belongs to the service, hence the plain pointer to it; the banner is held weakly so
    // that a pending load does not keep alive one the game has let go.
    service->post(service->settings().latencySeconds, [service, self, unitId = unitId_] {
        // Rolled even if the banner has gone meanwhile, so the random sequence does not depend on
        // the banner's lifetime. A failed load is silent, as a banner has no load handler.
        auto outcome = service->rollLoad(unitId);
        if (auto banner = self.lock()) {
            std::lock_guard lock(banner->mutex_);
            // A banner keeps the advert it has until a new one fills it.
            if (outcome.ok) banner->filled_ = true;
        }
    });
}

bool LocalBannerView::filled() const {
    std::lock_guard lock(mutex_);
    return filled_;
}

// Worked out from the current screen on each call, so it follows a resize. A screen 1080 high
// gives 108, one of 2160 is held to 120 and one of 240 is raised to 32; a width wider than the
// screen is cut to it, and a narrower one is centred.
Rect LocalBannerView::frame() const {
    const float screenW = static_cast<float>(Device::screenWidth());
    const float screenH = static_cast<float>(Device::screenHeight());
    const float width = size_.width == AdSize::kFullWidth ? screenW : std::min<float>(size_.width, screenW);
    // A landscape adaptive banner: a tenth of the screen's height, within sensible bounds.
    const float height = std::clamp(std::round(screenH / 10.0f), 32.0f, 120.0f);
    const float y = position_ == AdPosition::Bottom ? 0.0f : screenH - height;
    return Rect{(screenW - width) / 2.0f, y, width, height};
}

// ---- service ----------------------------------------------------------------------------------------

LocalAdService::LocalAdService(LocalAdSettings settings, work::Where where)
    : settings_(std::move(settings)), answers_(where) {
    rng_.seed(settings_.seed ? settings_.seed : std::random_device{}());
    // Comes last because place() refreshes at once and already asks this service for its banners
    // and card. With no engine running there is no presenter, and whoever owns the service must
    // call advance().
    if (Engine::currentOrNull()) LocalAdPresenter::place(*this);
}

LocalAdService::~LocalAdService() {
    {
        std::lock_guard lock(mutex_);
        // From here on post() refuses work, so a handler still running cannot queue more. The lock
        // ends with this block, before answers_ is torn down, because a running answer may need
        // mutex_ itself.
        stopping_ = true;
        jobs_.clear();
    }
}

LocalAdSettings LocalAdService::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void LocalAdService::setSettings(const LocalAdSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
    // A non-zero seed restarts the random sequence even if it equals the current one; with 0 the
    // generator carries on where it was.
    if (settings.seed) rng_.seed(settings.seed);
}

// Takes mutex_, which is not recursive, as do settings() and both roll functions: none of them may
// be called with the lock held.
void LocalAdService::post(double delaySeconds, std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The key is due time, then order of posting: at 10.0 a delay of 0.4 is due at 10.4, and jobs
    // due at the same moment leave in the order they were posted. A negative delay counts as 0.
    jobs_.emplace(std::make_pair(now_ + std::max(0.0, delaySeconds), nextJob_++), std::move(work));
}

// Catches whatever a handler throws, so one failing answer costs a log line and does not disturb
// those after it.
void LocalAdService::run(std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        log::error(std::string("Local advert service: a handler failed: ") + e.what());
    } catch (...) {
        log::error("Local advert service: a handler failed");
    }
}

void LocalAdService::advance(double seconds) {
    if (card_.kind == CardKind::Rewarded && !card_.rewardGranted) {
        card_.countdownLeft -= seconds;
        // Repeated subtraction of frame times can leave a tiny remainder where 0 is meant; the
        // tolerance keeps that from costing another frame.
        if (card_.countdownLeft <= 1e-9) {
            card_.countdownLeft = 0;
            card_.rewardGranted = true;
            const auto s = settings();
            // Posted before the due jobs are collected, so the reward goes out in this same call.
            // The job holds copies of the handler and the reward, so closing the card afterwards
            // does not cancel it.
            post(0, [onReward = card_.onReward, reward = Reward{s.rewardType, s.rewardAmount}] {
                if (onReward) onReward(reward);
            });
        }
    }

    // What comes due now runs; what its handlers ask for in turn waits for a later frame.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, seconds);
        while (!jobs_.empty() && jobs_.begin()->first.first <= now_) {
            due.push_back(std::move(jobs_.begin()->second));
            jobs_.erase(jobs_.begin());
        }
    }
    // Handed over after the lock is released, because an answer may run right here on the main
    // thread, and a handler that requests another advert locks mutex_ again in post().
    for (auto& work : due) answers_.post([work = std::move(work)]() mutable { run(work); });
}

int LocalAdService::pendingAnswers() const {
    std::size_t waiting = 0;
    {
        std::lock_guard lock(mutex_);
        waiting = jobs_.size();
    }
    return static_cast<int>(waiting) + answers_.pending();
}

void LocalAdService::waitIdle() {
    // Does not move the clock: jobs still in jobs_ stay there until an advance() reaches their
    // time.
    answers_.waitIdle();
}

LocalAdService::Outcome LocalAdService::rollLoad(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Checked before any roll, so an invalid request uses up no random number.
    if (unitId.empty()) return {false, "Invalid request: no advert unit identifier."};
    if (chance(rng_) < settings_.loadFailureRate) return {false, "Network error: the request timed out."};
    // Reached only by loads that passed the failure roll: with a failure rate of 0.2 and a fill
    // rate of 0.5, 20 percent time out, 40 percent find no advert and 40 percent succeed. Rolls
    // lie from 0 up to but not including 1, so rates of 0 and 1 are exact.
    if (chance(rng_) >= settings_.fillRate) return {false, "No fill: no advert to show."};
    return {true, {}};
}

// Runs on the main thread while rollLoad() may run on the answer thread; both draw from rng_,
// hence the lock.
bool LocalAdService::rollShowFailure() {
    std::lock_guard lock(mutex_);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    return chance(rng_) < settings_.showFailureRate;
}

void LocalAdService::initialize(std::function<void()> onComplete) {
    post(settings().latencySeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

std::shared_ptr<BannerView> LocalAdService::createBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
    auto banner = std::make_shared<LocalBannerView>(*this, unitId, size, position);
    // Drops dead entries whenever a banner is added, so the list does not grow. Expiry is tested
    // first because lock() then gives null.
    std::erase_if(banners_, [](auto& b) { return b.expired() || b.lock()->destroyed(); });
    banners_.push_back(banner);
    return banner;
}

std::vector<std::shared_ptr<LocalBannerView>> LocalAdService::banners() const {
    std::vector<std::shared_ptr<LocalBannerView>> out;
    for (auto& weak : banners_)
        if (auto b = weak.lock(); b && !b->destroyed()) out.push_back(b);
    return out;
}

// `Ad` is the interface the handler expects and `Local` the class created for it. The outcome is
// rolled when the answer runs, so rates changed while the request waits still apply, but its
// latency was fixed when it was made.
template <class Ad, class Local>
void LocalAdService::load(const std::string& unitId, const char* kind, LoadHandler<Ad> handler) {
    post(settings().latencySeconds, [this, unitId, kind, handler = std::move(handler)] {
        auto outcome = rollLoad(unitId);
        if (!outcome.ok) {
            if (handler) handler(nullptr, AdError(outcome.error));
            return;
        }
        std::uint64_t number;
        {
            // Locked just for the counter and free again before the handler is called, since that
            // may request another load. Both kinds share the counter: a first interstitial ends in
            // "interstitial-1", a rewarded advert after it in "rewarded-2". Failed loads use no
            // number.
            std::lock_guard lock(mutex_);
            number = nextAd_++;
        }
        std::string response = std::string("{ Adapter: LocalAdService, ResponseId: local-") + kind + "-" +
                               std::to_string(number) + " }";
        auto ad = std::make_shared<Local>(*this, std::move(response));
        if (handler) handler(ad, std::nullopt);
    });
}

void LocalAdService::loadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadHandler<InterstitialAd> handler) {
    load<InterstitialAd, LocalInterstitialAd>(unitId, "interstitial", std::move(handler));
}

void LocalAdService::loadRewarded(const std::string& unitId, const AdRequest&,
                                  LoadHandler<RewardedAd> handler) {
    load<RewardedAd, LocalRewardedAd>(unitId, "rewarded", std::move(handler));
}

void LocalAdService::raiseFailed(const std::shared_ptr<FullScreenAd>& ad, const std::string& error) {
    // The event is read here, on the main thread, and raised from the answer thread.
    post(0, [event = ad->onAdFullScreenContentFailed, error] {
        if (event) event(AdError(error));
    });
}

// The roll comes last, so an advert that is unusable or blocked by another card uses up no random
// number. A refused show leaves the card on screen as it is.
void LocalAdService::show(std::shared_ptr<FullScreenAd> ad, CardKind kind, bool usable,
                          std::function<void(const Reward&)> onReward) {
    if (!usable) return raiseFailed(ad, "The advert has already been shown or was destroyed.");
    if (card_.kind != CardKind::None) return raiseFailed(ad, "Another full-screen advert is showing.");
    if (rollShowFailure()) return raiseFailed(ad, "The full-screen content could not be presented.");
    card_ = Card{kind, std::move(ad), std::move(onReward),
                 kind == CardKind::Rewarded ? settings().rewardSeconds : 0, false};
}

void LocalAdService::closeCard() {
    if (card_.kind == CardKind::None) return;
    // Taken out before the card is reset, because the card may hold the last reference and the
    // event is still to be read from it. A reward already posted keeps its place ahead of the
    // closed event; a second press finds no card and raises nothing.
    auto ad = std::move(card_.ad);
    card_ = Card{};
    post(0, [event = ad->onAdFullScreenContentClosed] {
        if (event) event();
    });
}

}  // namespace cw::ads
