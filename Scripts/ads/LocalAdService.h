#pragma once
// An advertising service that runs inside the game and needs no network: it answers requests after a
// latency, fills or fails them at configurable rates, and shows its adverts as cards drawn by the
// engine over the game (`LocalAdPresenter`). Its time is the game's clock, which the presenter feeds
// every frame; answers that come due are work off the frame (`work/OffFrame.h`): they run on a worker
// thread of the service's own, as a real service calls its handlers, or on the main thread in the
// frame they come due when the game runs on the virtual clock (or has no threads).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Ref.h"
#include "ads/AdService.h"
#include "render/Color.h"
#include "work/RunningEngine.h"

namespace cw::ads {

class LocalBannerView;
template <class Base>
class LocalAd;

/// How the local service behaves. Rates are shares from 0 to 1.
struct LocalAdSettings {
    double fillRate = 1.0;         // loads that find an advert; the rest fail with "No fill"
    double loadFailureRate = 0.0;  // loads that fail with a network error (tried before the fill)
    double showFailureRate = 0.0;  // shows whose full-screen content fails to open
    double latencySeconds = 0.4;   // game time from a load request to its answer
    double rewardSeconds = 5.0;    // game time a rewarded card runs before it grants the reward
    double rewardAmount = 1.0;     // the amount the reward reports
    std::string rewardType = "diamond";
    std::uint64_t seed = 0;  // 0: a random seed

    /// The defaults, with each value that `variable` names replacing its default:
    /// CRATEWISE_ADS_FILL_RATE, CRATEWISE_ADS_LOAD_FAILURE_RATE, CRATEWISE_ADS_SHOW_FAILURE_RATE,
    /// CRATEWISE_ADS_LATENCY, CRATEWISE_ADS_REWARD_SECONDS, CRATEWISE_ADS_REWARD_AMOUNT,
    /// CRATEWISE_ADS_SEED. `variable` answers null for a name that is not set. A value that does not
    /// read as a number is ignored with one log line. The game passes its environment, once, at start.
    static LocalAdSettings read(const std::function<const char*(const char*)>& variable);
};

class LocalAdService : public AdService {
  public:
    enum class CardKind { None, Interstitial, Rewarded };

    /// With an engine running, also places the presenter that draws the service's adverts and runs
    /// its clock. Answers that have come due run at `where` (Thread: a worker of the service's own;
    /// otherwise the main thread in the frame they come due); either way they come due on the game's
    /// clock.
    explicit LocalAdService(LocalAdSettings settings = {}, work::Where where = work::whereForRunningEngine());
    /// Stops the worker; requests and events not answered yet are dropped.
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    void initialize(std::function<void()> onComplete) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void loadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadHandler<InterstitialAd> handler) override;
    void loadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadHandler<RewardedAd> handler) override;

    /// Settings apply to requests answered and shows made after the change.
    LocalAdSettings settings() const;
    void setSettings(const LocalAdSettings& settings);

    work::Where answerThread() const { return answers_.where(); }
    /// Answers and events asked for and not run yet, due or not.
    int pendingAnswers() const;
    /// Blocks until the worker has run every answer that has come due; at once on the main thread.
    void waitIdle();

    // ---- the clock, the card on screen and the banner; main thread ----
    /// Moves the service's clock on by one frame of game time: runs the card's countdown, then hands
    /// every answer that has come due to its thread. The presenter calls it every frame.
    void advance(double seconds);
    CardKind card() const { return card_.kind; }
    /// Seconds of the rewarded card's countdown still to run (0 once the reward is granted).
    double countdownLeft() const { return card_.countdownLeft; }
    bool rewardGranted() const { return card_.rewardGranted; }
    /// The player closes the card: its content-closed event follows. A rewarded card closed before its
    /// countdown ends earns nothing.
    void closeCard();
    /// Banners created and not destroyed, in creation order.
    std::vector<std::shared_ptr<LocalBannerView>> banners() const;

    std::weak_ptr<void> lifeToken() const { return life_.weak(); }

  private:
    template <class Base>
    friend class LocalAd;
    friend class LocalBannerView;

    struct Card {
        CardKind kind = CardKind::None;
        std::shared_ptr<FullScreenAd> ad;
        std::function<void(const Reward&)> onReward;
        double countdownLeft = 0;
        bool rewardGranted = false;
    };
    struct Outcome {
        bool ok;
        std::string error;
    };

    /// Runs `work` once `delaySeconds` of game time have passed, at the earliest in the next advance.
    void post(double delaySeconds, std::function<void()> work);
    static void run(std::function<void()>& work);
    Outcome rollLoad(const std::string& unitId);
    bool rollShowFailure();
    template <class Ad, class Local>
    void load(const std::string& unitId, const char* kind, LoadHandler<Ad> handler);
    /// Opens the card of `ad` or raises its failed-to-open event; `usable` is the advert's own readiness.
    void show(std::shared_ptr<FullScreenAd> ad, CardKind kind, bool usable,
              std::function<void(const Reward&)> onReward);
    void raiseFailed(const std::shared_ptr<FullScreenAd>& ad, const std::string& error);

    mutable std::mutex mutex_;  // guards everything up to `card_`
    LocalAdSettings settings_;
    std::mt19937_64 rng_;
    double now_ = 0;  // game seconds the presenter has fed in
    std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> jobs_;  // (due, order)
    std::uint64_t nextJob_ = 0;
    std::uint64_t nextAd_ = 1;
    bool stopping_ = false;

    Card card_;                                            // main thread
    std::vector<std::weak_ptr<LocalBannerView>> banners_;  // main thread
    LifeToken life_;
    work::SerialQueue answers_;  // last, so it stops before the rest goes
};

/// A banner strip of the local service: as wide as the screen, at its bottom edge, visible once an
/// advert has filled it unless hidden.
class LocalBannerView : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
  public:
    LocalBannerView(LocalAdService& service, std::string unitId, AdSize size, AdPosition position);
    void loadAd(const AdRequest& request) override;
    void show() override { hidden_ = false; }
    void hide() override { hidden_ = true; }
    void destroy() override { destroyed_ = true; }

    bool filled() const;
    bool hidden() const { return hidden_; }
    bool destroyed() const { return destroyed_; }
    /// Whether it is on screen now.
    bool visible() const { return filled() && !hidden_ && !destroyed_; }
    /// Where it stands on the current screen, in pixels with the origin at the bottom left.
    Rect frame() const;

  private:
    Ref<LocalAdService> service_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    bool destroyed_ = false;
    mutable std::mutex mutex_;
    bool filled_ = false;  // written by the answer thread
};

}  // namespace cw::ads
