#pragma once
#include "Object.h"

namespace cw {

/// Where sounds are heard from: its object's position and rotation (forward +z, up +y). Without one,
/// the object named "Main Camera" listens, else the world origin.
class AudioListener : public ComponentOf<AudioListener> {
  public:
    /// The first active, enabled listener, or null.
    static AudioListener* main();

    void onEnable() override;
    void onDisable() override;
    ~AudioListener() override;
};

}  // namespace cw
