#pragma once
#include "Object.h"

namespace cw {

/// Marks an object that moves (a box, the worker, a tile): its colliders, and those of its
/// descendants, become a moving body of the 2D physics. There is no simulation: no gravity, no
/// velocity, no collision response; the object goes where game code puts it and the physics only
/// reports overlaps. Contacts need a moving body on at least one side.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
  public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace cw
