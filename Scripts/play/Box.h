#pragma once
// A box of the level: counts itself on and off targets through its trigger contacts and shows the
// matching picture (on its sprite, and on its model in the tilted view).
#include "Object.h"
#include "render/Picture.h"

#include <memory>
#include <vector>

namespace cw {
class Material;
}  // namespace cw

class Box : public cw::ComponentOf<Box> {
  public:
    cw::Picture notOnTarget;
    cw::Picture onTarget;

    /// A contact with a "target" begins: shows `onTarget`, `Completed` rises by one.
    void onTriggerBegin(cw::Collider2D& other) override;
    /// A contact with a "target" ends: shows `notOnTarget` unless another target still touches it,
    /// `Completed` falls by one.
    void onTriggerEnd(cw::Collider2D& other) override;
    /// Counts the box if a target lies at its centre, as the cell query finds it.
    void checkIfInTarget();

  private:
    void show(const cw::Picture& picture);

    int targetsTouched_ = 0;  // targets in contact now: the picture follows it
    std::vector<std::shared_ptr<cw::Material>> builtMaterials_;  // the model's look off a target
};
