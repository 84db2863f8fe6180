#pragma once
// Shows the local advertising service on screen: the banner strip and the interstitial and rewarded
// cards over the game, and runs the rewarded card's countdown in game time.
#include "ads/LocalAdService.h"
#include "engine/Object.h"

namespace cw::ads {

class LocalAdPresenter : public ComponentOf<LocalAdPresenter> {
  public:
    /// Name of the object that carries the presenter; it survives scene changes.
    static constexpr const char* kObjectName = "Local Adverts";

    /// Places a presenter for `service` in the running engine.
    static LocalAdPresenter* place(LocalAdService& service);

    void onFrame() override;

  private:
    Ref<LocalAdService> service_;
};

}  // namespace cw::ads
