#pragma once
// The advertising service as the advert controller sees it: start-up, plain requests, a banner, and
// interstitial and rewarded adverts with their load handlers and full-screen events. A service may
// call every handler and event from a thread of its own; the controller hands them to the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cw::ads {

/// A plain advert request: no targeting, no extra parameters. A new one accompanies every load.
struct AdRequest {};

/// A load or show error; the game only writes its text to the log.
class AdError {
  public:
    explicit AdError(std::string message) : message_(std::move(message)) {}
    const std::string& text() const { return message_; }

  private:
    std::string message_;
};

/// What the service tells about a loaded advert.
class ResponseInfo {
  public:
    explicit ResponseInfo(std::string description) : description_(std::move(description)) {}
    const std::string& text() const { return description_; }

  private:
    std::string description_;
};

/// What a player earned by watching a rewarded advert.
struct Reward {
    std::string type;
    double amount = 0;
};

/// A banner's size: an adaptive banner for landscape orientation of a given width.
struct AdSize {
    static constexpr int kFullWidth = -1;  // as wide as the screen
    int width = kFullWidth;
    static AdSize landscapeAnchoredAdaptive(int width) { return AdSize{width}; }
};

enum class AdPosition { Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
};

/// Common part of the interstitial and the rewarded advert.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    /// Whether the advert can be shown now.
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;
    /// Response information of a loaded advert, or none.
    virtual std::optional<ResponseInfo> responseInfo() const = 0;

    /// Raised when the full-screen content has closed.
    std::function<void()> onAdFullScreenContentClosed;
    /// Raised when the full-screen content fails to open.
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    /// `onUserEarnedReward` is called when the player has earned the reward.
    virtual void show(std::function<void(const Reward&)> onUserEarnedReward) = 0;
};

/// Called once, later, with the advert or none and an error or none; success is an advert and no error.
template <class Ad>
using LoadHandler = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class AdService {
  public:
    virtual ~AdService() = default;
    /// Starts the service; `onComplete` is called when it is ready. Loads may be sent before that.
    virtual void initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual void loadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadHandler<InterstitialAd> handler) = 0;
    virtual void loadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadHandler<RewardedAd> handler) = 0;
};

}  // namespace cw::ads
