#pragma once
// Shows the local advertising service on screen, over the game: the banner strip along the bottom
// edge, and the interstitial and rewarded cards with their close button, the rewarded card's
// countdown and its reward. Feeds the service the game's clock, frame by frame.
#include <functional>
#include <string>

#include "Object.h"
#include "ads/LocalAdService.h"

namespace cw {
class RectTransform;
class UIText;
class UIButton;
}  // namespace cw

namespace cw::ads {

class LocalAdPresenter : public ComponentOf<LocalAdPresenter> {
  public:
    /// Name of the canvas object that carries the presenter; it survives scene changes.
    static constexpr const char* kObjectName = "Local Adverts";
    /// Drawn above every canvas of the game, and first to take the pointer.
    static constexpr int kSortingOrder = 1000;

    /// What the banner and the cards say, in the player's language.
    struct Texts {
        std::string label;  // the mark that tells an advert from the game
        std::string title;  // the advertised game's name
    };
    /// Gives the texts when a presenter is built; the scene that makes the advert controller fills it.
    /// Unfilled, the strips carry no text.
    static std::function<Texts()>& texts();

    /// Builds the presenter's canvas for `service` in the running engine's persistent scene.
    static LocalAdPresenter* place(LocalAdService& service);

    /// An interstitial or rewarded card covers the screen: nothing under it takes a key or a press.
    static bool cardShowing();

    /// The close button of the card (for tests and for scenes that want to press it).
    UIButton* closeButton() const { return close_.get(); }

    void onFrame() override;

  private:
    static Ref<LocalAdPresenter> shown_;
    void build();
    void refresh();
    void fitCard();

    Ref<LocalAdService> service_;
    Ref<SceneObject> banner_, card_, countdown_, reward_, panel_;
    Ref<RectTransform> bannerRect_;
    Ref<UIText> countdownText_, rewardText_;
    Ref<UIButton> close_;
};

}  // namespace cw::ads
