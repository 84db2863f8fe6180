#pragma once
// The game's single point of contact with the advertising service: one banner, one interstitial and
// one rewarded advert, requested at start-up and again after each full-screen advert; a watched
// rewarded advert becomes one coin. Every answer of the service is handled on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Object.h"
#include "ads/AdService.h"
#include "ads/MainThreadQueue.h"

class AdControl : public cw::ComponentOf<AdControl> {
  public:
    static cw::Ref<AdControl> control;

    std::shared_ptr<cw::ads::BannerView> bannerView;
    std::shared_ptr<cw::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<cw::ads::RewardedAd> rewardedAd;

    /// Advert unit identifiers and the store package identifier, fixed by the build.
    static const char* const kBannerUnitId;
    static const char* const kInterstitialUnitId;
    static const char* const kRewardedUnitId;
    static const char* const kPackageId;

    AdControl() = default;
    /// A copy is a fresh controller: it shares no service and holds no advert.
    AdControl(const AdControl& other) : ComponentOf(other) {}

    // ---- banner ----
    void LoadBannerAd();
    void CreateBannerView();
    void DestroyAd();

    // ---- full-screen adverts ----
    void LoadInterstitialAd();
    void showOvexAd();
    void LoadRewardedAd();
    void showRewardedAd();
    void initPlyx();
    void RegisterReloadHandler(std::shared_ptr<cw::ads::InterstitialAd> ad);
    void RegisterReloadHandler(std::shared_ptr<cw::ads::RewardedAd> ad);

    /// The reward handler: hides the level display's rewarded-video button, adds exactly one coin
    /// whatever the amount, runs the earned-coin message, and logs the reward.
    void HandleUserEarnedReward(const cw::ads::Reward& reward);
    /// What a reward earns, filled by the play scene's controller; the adverts know nothing of play.
    static std::function<void()>& rewardEarned();
    /// A double in its default text form: shortest round trip, "10", "1.5", "1E-05", "1E+15".
    static std::string amountText(double amount);

    /// Makes the service of the next controller that takes `control`; the local service when empty.
    static std::function<std::unique_ptr<cw::ads::AdService>()> serviceFactory;
    cw::ads::AdService* service() const { return service_.get(); }

    /// Creation: takes `control` or destroys itself, then starts the service and requests adverts.
    void onCreate() override;
    /// Runs the service's answers that arrived since the last frame.
    void onFrame() override;
    /// Whether answers have arrived that the next frame runs.
    bool answersWaiting() const { return mainThread_ && !mainThread_->empty(); }
    void onDestroy() override;

  private:
    /// Wraps a handler so that, called from any thread, it runs on the main thread while this
    /// controller exists.
    template <class... Args, class F>
    std::function<void(Args...)> onMainThread(F handler);

    void OnInterstitialLoaded(std::shared_ptr<cw::ads::InterstitialAd> ad,
                              std::optional<cw::ads::AdError> error);
    void OnRewardedLoaded(std::shared_ptr<cw::ads::RewardedAd> ad, std::optional<cw::ads::AdError> error);

    std::shared_ptr<cw::ads::MainThreadQueue> mainThread_;
    std::unique_ptr<cw::ads::AdService> service_;
};
