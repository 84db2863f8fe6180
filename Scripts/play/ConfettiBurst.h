#pragma once
// A burst of confetti over the whole view when a level is solved: paper pieces drop from the top edge
// of the screen, spin and flutter down and fade, in the flat and in the tilted view alike.
#include "Object.h"
#include "render/ParticleSystem.h"

class ConfettiBurst : public cw::ComponentOf<ConfettiBurst> {
  public:
    /// The effect that carries the confetti pictures; its emitter is moved and sized at each burst.
    cw::Ref<cw::ParticleSystem> effect;
    int count = 140;

    /// Throws one burst from the top of the main camera's view.
    void burst();
};
