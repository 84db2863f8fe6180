/*
 * Runs the load, show and reload cycle of the full-screen adverts, and the banner, against a
 * service that serviceFactory can replace. onCreate() makes the answer queue, then the service,
 * then sends the first requests. Callbacks given to the service pass through onMainThread(), which
 * only queues them; onFrame() drains the queue, so these handlers change the advert pointers
 * without a lock. A loaded full-screen advert gets close and failure events that request its
 * successor, and an earned reward ends in the rewardEarned() callback.
 */
#include "ads/AdControl.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Engine.h"
#include "Log.h"
#include "ads/LocalAdService.h"

using namespace cw;
using namespace cw::ads;

Ref<AdControl> AdControl::control;
std::function<std::unique_ptr<AdService>()> AdControl::serviceFactory;

const char* const AdControl::kBannerUnitId = CRATEWISE_AD_BANNER_ID;
const char* const AdControl::kInterstitialUnitId = CRATEWISE_AD_INTERSTITIAL_ID;
const char* const AdControl::kRewardedUnitId = CRATEWISE_AD_REWARDED_ID;
const char* const AdControl::kPackageId = CRATEWISE_PACKAGE_ID;

namespace {
std::string errorText(const std::optional<AdError>& error) {
    return error ? error->text() : std::string();
}
}  // namespace

template <class... Args, class F>
std::function<void(Args...)> AdControl::onMainThread(F handler) {
    // The closure shares ownership of the queue, so a late call from a service thread still has
    // somewhere to post. The controller is looked up only when the queued work runs, which does
    // nothing if it has gone. Arguments are copied, so a service may pass an error by reference
    // and drop it after the call.
    return [queue = mainThread_, self = Ref<AdControl>(this), handler = std::move(handler)](Args... args) {
        queue->post([self, handler, args...] {
            if (AdControl* c = self.get()) handler(*c, args...);
        });
    };
}

// ---- creation and frames ------------------------------------------------------------------------------

void AdControl::onCreate() {
    // A second controller leaves before it has a queue or a service, which is why onFrame() and
    // the load methods test for null.
    if (control && control.get() != this) {
        destroy(gameObject());
        return;
    }
    control = Ref<AdControl>(this);
    dontDestroyOnLoad(gameObject());
    // The queue must exist before initPlyx(), because onMainThread() copies the pointer as it
    // wraps a handler; a callback wrapped earlier would hold a null queue.
    mainThread_ = std::make_shared<MainThreadQueue>();
    service_ = serviceFactory ? serviceFactory() : std::make_unique<LocalAdService>();
    initPlyx();
    LoadBannerAd();
}

void AdControl::onFrame() {
    if (mainThread_) mainThread_->drain();
}

void AdControl::onDestroy() {
    // The service stops before the adverts it made go.
    service_.reset();
}

// ---- banner -------------------------------------------------------------------------------------------

void AdControl::LoadBannerAd() {
    // An existing view is reused, so a repeated call asks for new content in the same banner.
    // Without a service no view is made, hence the second test.
    if (!bannerView) CreateBannerView();
    log::info("Loading banner ad.");
    if (bannerView) bannerView->loadAd(AdRequest{});
}

void AdControl::CreateBannerView() {
    log::info("Creating banner view");
    if (bannerView) DestroyAd();
    if (!service_) return;
    bannerView = service_->createBanner(kBannerUnitId, AdSize::landscapeAnchoredAdaptive(AdSize::kFullWidth),
                                        AdPosition::Bottom);
}

void AdControl::DestroyAd() {
    if (!bannerView) return;
    log::info("Destroying banner ad.");
    bannerView->destroy();
    bannerView.reset();
}

// ---- interstitial -------------------------------------------------------------------------------------

void AdControl::initPlyx() {
    log::info("plyx inited -------------");
    if (service_) service_->initialize(onMainThread<>([](AdControl&) {}));
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdControl::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd.reset();
    }
    log::info("Loading the interstitial ad.");
    if (!service_) return;
    service_->loadInterstitial(
        kInterstitialUnitId, AdRequest{},
        onMainThread<std::shared_ptr<InterstitialAd>, std::optional<AdError>>(
            [](AdControl& c, std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                c.OnInterstitialLoaded(std::move(ad), std::move(error));
            }));
}

void AdControl::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    // Nothing is retried here after a failure: interstitialAd stays empty, and the next
    // showOvexAd() sends a new request.
    if (!ad || error) {
        log::error("interstitial ad failed to load an ad with error : " + errorText(error));
        return;
    }
    auto info = ad->responseInfo();
    log::info("Interstitial ad loaded with response : " + (info ? info->text() : std::string()));
    interstitialAd = ad;
    RegisterReloadHandler(ad);
}

void AdControl::RegisterReloadHandler(std::shared_ptr<InterstitialAd> ad) {
    // Both events request a new advert because a shown one is not reused. The closures hold no
    // pointer to the advert, which would otherwise own itself through its own events.
    ad->onAdFullScreenContentClosed = onMainThread<>([](AdControl& c) {
        log::info("Interstitial Ad full screen content closed.");
        c.LoadInterstitialAd();
    });
    ad->onAdFullScreenContentFailed = onMainThread<AdError>([](AdControl& c, AdError error) {
        log::error("Interstitial ad failed to open full screen content with error : " + error.text());
        c.LoadInterstitialAd();
    });
}

void AdControl::showOvexAd() {
    if (interstitialAd && interstitialAd->canShowAd()) {
        log::info("Showing interstitial ad.");
        interstitialAd->show();
        return;
    }
    LoadInterstitialAd();
    log::error("Interstitial ad is not ready yet.");
}

// ---- rewarded -----------------------------------------------------------------------------------------

void AdControl::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    log::info("Loading the rewarded ad.");
    if (!service_) return;
    service_->loadRewarded(
        kRewardedUnitId, AdRequest{},
        onMainThread<std::shared_ptr<RewardedAd>, std::optional<AdError>>(
            [](AdControl& c, std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                c.OnRewardedLoaded(std::move(ad), std::move(error));
            }));
}

void AdControl::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    if (!ad || error) {
        log::error("Rewarded ad failed to load an ad with error : " + errorText(error));
        return;
    }
    auto info = ad->responseInfo();
    log::info("Rewarded ad loaded with response : " + (info ? info->text() : std::string()));
    rewardedAd = ad;
    RegisterReloadHandler(ad);
}

void AdControl::RegisterReloadHandler(std::shared_ptr<RewardedAd> ad) {
    ad->onAdFullScreenContentClosed = onMainThread<>([](AdControl& c) {
        log::info("Rewarded Ad full screen content closed.");
        c.LoadRewardedAd();
    });
    ad->onAdFullScreenContentFailed = onMainThread<AdError>([](AdControl& c, AdError error) {
        log::error("Rewarded ad failed to open full screen content with error : " + error.text());
        c.LoadRewardedAd();
    });
}

void AdControl::showRewardedAd() {
    if (!rewardedAd || !rewardedAd->canShowAd()) return;
    // The callback given to show() only queues work, so the reward is handled when onFrame()
    // drains the queue.
    rewardedAd->show(
        onMainThread<Reward>([](AdControl& c, Reward reward) { c.HandleUserEarnedReward(reward); }));
}

std::function<void()>& AdControl::rewardEarned() {
    static std::function<void()> earn;
    return earn;
}

void AdControl::HandleUserEarnedReward(const Reward& reward) {
    // The callback takes no argument: amounts of 1 and 10 both run it once, and the amount reaches
    // only the log.
    if (const auto& earn = rewardEarned()) earn();
    log::info("Rewarded ad rewarded the user. Type: " + reward.type +
              ", amount: " + amountText(reward.amount) + ".");
}

std::string AdControl::amountText(double amount) {
    if (std::isnan(amount)) return "NaN";
    if (std::isinf(amount)) return amount > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Scientific form separates the shortest round-trip digits from the exponent, so both can be
    // laid out anew below: 1500 gives "1.5e+03", hence digits "15" and exponent 3.
    auto end = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::scientific).ptr;
    std::string sci(buf, end);  // "-1.2345e+03": the shortest digits and the exponent
    const auto e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.') digits += sci[i];
    std::string out = negative ? "-" : "";
    if (exponent > -5 && exponent < 15) {
        // With exponent 3 there are 4 integer digits, so "15" is padded to "1500"; 12.5 has digits
        // "125" and exponent 1 and becomes "12.5". For 0.00123 the exponent -3 puts two zeros
        // after "0.", and intDigits is not used.
        const auto intDigits = static_cast<std::size_t>(exponent + 1);
        if (exponent < 0) {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(digits);
        } else if (digits.size() <= intDigits) {
            out.append(digits);
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out.push_back('.');
            out.append(digits, intDigits);
        }
        return out;
    }
    // Outside that range one digit stands before the point and the exponent has at least two
    // digits: 1.5e15 becomes "1.5E+15" and 0.00001 becomes "1E-05".
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    const int magnitude = std::abs(exponent);
    out.append(exponent < 0 ? "E-" : "E+");
    if (magnitude < 10) out.push_back('0');
    out.append(std::to_string(magnitude));
    return out;
}
